// Editor-bound event: calls set in the scene file (target component, operation, optional
// argument) plus listeners that code adds. Raising it calls the scene's calls, then the listeners,
// in order. A call whose target has gone is skipped.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/TypeRegistry.h"

namespace wf {

class Component;

struct EventCall {
    Ref<Component> target;
    const OpInfo* op = nullptr;
    OpArg arg;
};

class Event {
public:
    std::vector<EventCall> calls;  // from the scene file

    void AddListener(std::function<void()> fn);
    // Attaches a registered operation by name, so tools see what the event does ("Type.Op").
    // False (and logs) if the type has no such operation.
    bool AddListener(Component* target, std::string_view operation);
    void RemoveAllListeners();  // the code-added ones; the scene's calls stay
    void Invoke() const;
    bool empty() const { return calls.empty() && listeners_.empty(); }
    // "Type.Operation" of every call and operation listener, in order.
    std::vector<std::string> BoundOperations() const;

private:
    struct Listener {
        std::function<void()> fn;
        EventCall call;  // when attached by operation
    };
    std::vector<Listener> listeners_;
};

// Calls a registered operation with an argument, checking the argument's kind.
bool CallOperation(Component& target, const OpInfo& op, const OpArg& arg);

}  // namespace wf
