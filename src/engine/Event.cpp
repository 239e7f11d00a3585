/*
 * Keeps two lists, scene calls and code-added listeners, and runs them in that order. A listener
 * is either a plain callable or a registered operation on a component, told apart by whether its
 * function is set. Operations from both lists pass through one argument check.
 */
#include "engine/Event.h"

#include "engine/Component.h"
#include "engine/Log.h"

namespace wf {

void Event::AddListener(std::function<void()> fn) {
    listeners_.push_back({std::move(fn), {}});
}

bool Event::AddListener(Component* target, std::string_view operation) {
    if (!target) return false;
    const OpInfo* op = target->type().FindOp(operation);
    if (!op) {
        Log::Error(
            fmt::format("{} has no operation '{}' to listen with", target->typeName(), operation));
        return false;
    }
    // The function stays empty, which marks this as an operation for Invoke and BoundOperations.
    Listener l;
    l.call.target = target;
    l.call.op = op;
    listeners_.push_back(std::move(l));
    return true;
}

void Event::RemoveAllListeners() {
    listeners_.clear();
}

void Event::Invoke() const {
    // Copies: a call may change this event (or destroy its owner) while it runs.
    const std::vector<EventCall> scene = calls;
    // A listener added during the run waits for the next Invoke; one removed during it still runs
    // this time.
    const std::vector<Listener> added = listeners_;
    for (const EventCall& c : scene)
        if (Component* t = c.target.get(); t && c.op) CallOperation(*t, *c.op, c.arg);
    for (const Listener& l : added) {
        if (l.fn) {
            l.fn();
        } else if (Component* t = l.call.target.get(); t && l.call.op) {
            CallOperation(*t, *l.call.op, l.call.arg);
        }
    }
}

std::vector<std::string> Event::BoundOperations() const {
    std::vector<std::string> out;
    auto add = [&](const EventCall& c) {
        if (Component* t = c.target.get(); t && c.op)
            out.push_back(t->typeName() + "." + c.op->name);
    };
    for (const EventCall& c : calls) add(c);
    for (const Listener& l : listeners_)
        if (!l.fn) add(l.call);
    return out;
}

bool CallOperation(Component& target, const OpInfo& op, const OpArg& arg) {
    // An operation without a parameter accepts whatever argument is passed.
    if (op.arg != ArgKind::None && arg.kind != op.arg) {
        Log::Error(fmt::format("{}.{} called with the wrong kind of argument", target.typeName(),
                               op.name));
        return false;
    }
    op.call(&target, arg);
    return true;
}

}  // namespace wf
