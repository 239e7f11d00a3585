/*
 * Turns the text of assets.json into tables of named assets and hands out pointers into them.
 * LoadFromString parses the text, checks the sections and reads each kind into a staging set,
 * textures before the sprites and materials that use them and animations before controllers. Only
 * when all of it has been read are the staged assets merged into the live tables, where a replaced
 * asset keeps its address. The checks on parsed values report through AssetReader, which turns a
 * JSON pointer into a line and column. Find and its typed variants look assets up by name, and
 * NameOf goes the other way.
 */
#include "engine/Assets.h"

#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <utility>

#include <fmt/format.h>

#include "engine/FieldJson.h"
#include "engine/JsonPositions.h"
#include "engine/Log.h"
#include "engine/SceneLibrary.h"
#include "engine/TypeRegistry.h"

// assets.json, every key optional unless marked; a name may be defined again by a later file,
// which replaces the asset in place (pointers held by components stay valid):
// {
//   "textures":  { NAME: { "color": COLOUR, "pattern": "solid|stripes|checks|dots|gradient",
//                          "color2": COLOUR, "scale": NUMBER > 0 } },
//   "sprites":   { NAME: { "color": COLOUR, "texture": TEXTURE, "label": TEXT,
//                          "shape": "rect|round|circle|arrow|star|heart" } },
//   "materials": { NAME: { "color": COLOUR, "texture": TEXTURE } },
//   "clips":     { NAME: { "length": SECONDS > 0,
//                          "tones": [ { "frequency": HZ (0 for noise), "start": SECONDS,
//                                       "duration": SECONDS, "volume": 0..1,
//                                       "wave": "sine|square|triangle|saw|noise" } ] } },
//   "animations": { NAME: { "length": SECONDS > 0, "loop": BOOL, "velocity": [x, y, z],
//                           "pose": TEXT (how the renderer poses a figure) } },
//   "controllers": { NAME: { "default": STATE (else the first state), "parameters": [BOOL NAME],
//                            "states": [ { "name"*: TEXT, "clip": ANIMATION (else the animation
//                                          named like the state), "speed": NUMBER } ],
//                            "transitions": [ { "from": STATE or "Any", "to"*: STATE,
//                                               "when": { PARAMETER: BOOL } } ] } },
//   "fonts":     { NAME: { "file"*: TTF FILE NAME, "size": NUMBER > 0 } }
// }
// COLOUR is [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa". TEXTURE and ANIMATION name
// an asset of this file or of one loaded before.

namespace wf {
namespace {

using Reader = std::function<bool(const Json& value, const std::string& pointer)>;

// Checks JSON values against what an asset field accepts and writes the first mistake to the
// caller's error string. The checks return true, or false by way of Fail, so they chain with &&
// and a false travels up through the nested readers to end the load.
class AssetReader {
public:
    AssetReader(std::string_view text, const std::string& file, std::string* error)
        : text_(text), file_(file), positions_(text), error_(error) {}

    const JsonPositions& positions() const { return positions_; }

    bool Fail(const std::string& pointer, bool atKey, const std::string& where,
              const std::string& what) {
        const size_t offset =
            atKey ? positions_.KeyOffset(pointer) : positions_.ValueOffset(pointer);
        const TextLocation at = LocateOffset(text_, offset == JsonPositions::npos ? 0 : offset);
        if (error_) {
            *error_ = where.empty()
                          ? fmt::format("{}:{}:{}: {}", file_, at.line, at.column, what)
                          : fmt::format("{}:{}:{}: {}: {}", file_, at.line, at.column, where, what);
        }
        return false;
    }

    // Calls the reader of each key of `object`, in file order; any other key is an error.
    bool Keys(const Json& object, const std::string& pointer, const std::string& where,
              std::initializer_list<std::pair<const char*, Reader>> readers) {
        if (!object.is_object()) {
            return Fail(pointer, false, where, "expected an object, got " + DescribeJson(object));
        }
        for (auto it = object.begin(); it != object.end(); ++it) {
            // Escaped, because a key with a slash in it would otherwise read as two levels of the
            // pointer.
            const std::string p = pointer + "/" + JsonPositions::Escape(it.key());
            const Reader* reader = nullptr;
            std::string known;
            for (auto& [key, r] : readers) {
                if (it.key() == key) reader = &r;
                known += (known.empty() ? "" : ", ") + std::string(key);
            }
            if (!reader) {
                return Fail(p, true, where,
                            fmt::format("unknown key '{}' (known: {})", it.key(), known));
            }
            // The reader has already reported its mistake; a second Fail here would overwrite the
            // more exact message.
            if (!(*reader)(it.value(), p)) return false;
        }
        return true;
    }

    // The range is checked in double, before the value is narrowed to float. The default max of
    // 1e30 stands for no upper limit and a min of -1e30 for no lower one, and the message then
    // leaves that limit out. With min 0 exclusive, a 0 is refused with "expected a number above
    // 0"; with 0 to 1, a 1.5 is refused with "from 0 to 1".
    bool Number(const Json& v, const std::string& p, const std::string& where, float* out,
                float min, bool minInclusive, float max = 1e30f) {
        const bool ok = v.is_number() &&
                        (minInclusive ? v.get<double>() >= min : v.get<double>() > min) &&
                        v.get<double>() <= max;
        if (!ok) {
            std::string range;
            if (max < 1e30f) {
                range = fmt::format(" from {} to {}", min, max);
            } else if (min > -1e30f) {
                range = (minInclusive ? " of at least " : " above ") + fmt::format("{}", min);
            }
            return Fail(p, false, where,
                        fmt::format("expected a number{}, got {}", range, DescribeJson(v)));
        }
        *out = v.get<float>();
        return true;
    }

    // Callers that need a text pass allowEmpty as false. An empty string then fails here, so a
    // field still empty after Keys means that its key was left out, and they can report just that.
    bool Text(const Json& v, const std::string& p, const std::string& where, std::string* out,
              bool allowEmpty = true) {
        if (!v.is_string() || (!allowEmpty && v.get<std::string>().empty())) {
            return Fail(p, false, where, "expected a text, got " + DescribeJson(v));
        }
        *out = v.get<std::string>();
        return true;
    }

    // The spelling must match exactly. The list grows with each choice that does not match, so it
    // names all of them by the time the loop has run out.
    bool OneOf(const Json& v, const std::string& p, const std::string& where, std::string* out,
               std::initializer_list<const char*> choices) {
        std::string list;
        for (const char* c : choices) {
            if (v.is_string() && v.get<std::string>() == c) {
                *out = c;
                return true;
            }
            list += (list.empty() ? "" : ", ") + std::string(c);
        }
        return Fail(p, false, where,
                    fmt::format("expected one of {}, got {}", list, DescribeJson(v)));
    }

    // ColorFromJson words the mistake itself; the || then goes on to Fail, whose false becomes the
    // result.
    bool Colour(const Json& v, const std::string& p, const std::string& where, Color* out) {
        std::string what;
        return ColorFromJson(v, out, &what) || Fail(p, false, where, what);
    }

    // Only JSON true and false will do; 0, 1 and the text "true" are refused.
    bool Flag(const Json& v, const std::string& p, const std::string& where, bool* out) {
        if (!v.is_boolean()) {
            return Fail(p, false, where, "expected true or false, got " + DescribeJson(v));
        }
        *out = v.get<bool>();
        return true;
    }

private:
    // A view and a reference rather than copies: the caller's text and file name have to outlive
    // the reader.
    std::string_view text_;
    const std::string& file_;
    JsonPositions positions_;
    // May be null; the checks then fail just the same, without a message.
    std::string* error_;
};

// The std::less<> comparator lets the map be searched by a string_view without building a string.
// A name that is not there gives null. The table keeps ownership of what is returned.
template <class T>
const T* FindIn(const std::map<std::string, std::unique_ptr<T>, std::less<>>& table,
                std::string_view name) {
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second.get();
}

}  // namespace

// Returns the first match. The pointer leads into the states vector, so it holds only until that
// vector changes, as it does when a later file replaces the controller. Animator therefore keeps
// the state's name and looks it up again at each step.
const AnimatorController::State* AnimatorController::FindState(std::string_view n) const {
    for (const State& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

// Built on the first call; the language runs a local static's initialiser once even if several
// threads arrive together. Later calls only read the pointer.
Assets& Assets::Shared() {
    // Never destroyed: components may hold asset pointers until the very end of the process.
    static Assets* shared = [] {
        auto* assets = new Assets();
        const std::string path = DefaultContentDir() + "/assets.json";
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened leaves the set empty and logs nothing. One with a mistake
        // is logged and leaves the set empty too, since a failed load adds no assets.
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            std::string error;
            if (!assets->LoadFromString(text.str(), "assets.json", &error)) Log::Error(error);
        }
        return assets;
    }();
    return *shared;
}

bool Assets::LoadFile(const std::string& path, std::string* error) {
    // Binary mode keeps the bytes as they are in the file, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadFromString(text.str(), path, error);
}

// Adds one file's assets to this set, or returns false with a message in error. A name in the file
// is looked up among the file's own assets first and then in this set, so files that refer to
// others have to be loaded after them.
bool Assets::LoadFromString(std::string_view text, const std::string& fileName,
                            std::string* error) {
    AssetReader r(text, fileName, error);
    Json root;
    try {
        // The last two arguments make the parser throw on bad syntax and skip comments in the
        // text.
        root = Json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // The parser puts its own error id and position in front. Only the part from "syntax
        // error" on is kept, since the file, line and column are written here in the form that
        // Fail uses.
        const size_t at = what.find("syntax error");
        if (at != std::string::npos) what = what.substr(at);
        // The parser counts bytes from 1 while offsets start at 0: byte 5 is offset 4. A count of
        // 0 stays at the start instead of wrapping round to a huge offset.
        const TextLocation loc = LocateOffset(text, e.byte > 0 ? e.byte - 1 : 0);
        if (error) *error = fmt::format("{}:{}:{}: {}", fileName, loc.line, loc.column, what);
        return false;
    }
    // The parsed object holds just one of two equal keys, so a repeated name can no longer be seen
    // in root and has to come from the position index.
    if (!r.positions().duplicateKey().empty()) {
        return r.Fail(r.positions().duplicateKey(), true, "", "this key appears twice");
    }

    // Read into a staging set first, so a file with a mistake changes nothing.
    Assets next;
    // sections[k] belongs to names[k], and k is also the number passed to each() below, from 0 for
    // textures to 6 for fonts. A null entry means the file does not have that section. A new kind
    // of asset needs its name here, the larger count here and in the loop below, and a place in
    // the message for unknown sections.
    const Json* sections[7] = {};
    const char* names[7] = {"textures",   "sprites",     "materials", "clips",
                            "animations", "controllers", "fonts"};
    if (!root.is_object()) {
        return r.Fail("", false, "",
                      "expected an object of asset sections, got " + DescribeJson(root));
    }
    // The loop after this one looks only for the known names, so without this check a misspelt
    // section would be skipped without a word.
    for (auto it = root.begin(); it != root.end(); ++it) {
        bool known = false;
        for (const char* n : names) known = known || it.key() == n;
        if (!known) {
            return r.Fail("/" + JsonPositions::Escape(it.key()), true, "",
                          fmt::format("unknown section '{}' (known: textures, sprites, materials, "
                                      "clips, animations, controllers, fonts)",
                                      it.key()));
        }
    }
    for (int k = 0; k < 7; ++k) {
        // Asked first because operator[] on a non-const object adds a missing key with a null
        // value, and the object check below would then refuse a section that the file never had.
        if (!root.contains(names[k])) continue;
        sections[k] = &root[names[k]];
        if (!sections[k]->is_object()) {
            return r.Fail(std::string("/") + names[k], false, names[k],
                          "expected an object of named assets, got " + DescribeJson(*sections[k]));
        }
    }
    // Entries of one section, in file order: (where, pointer, value).
    auto each = [&](int k,
                    const std::function<bool(const std::string& name, const std::string& where,
                                             const std::string& p, const Json& v)>& fn) {
        // An absent section counts as read, so the && chain below goes on to the next one. A false
        // from fn ends both the section and the chain.
        if (!sections[k]) return true;
        for (auto it = sections[k]->begin(); it != sections[k]->end(); ++it) {
            const std::string where = std::string(names[k]) + "." + it.key();
            const std::string p =
                std::string("/") + names[k] + "/" + JsonPositions::Escape(it.key());
            if (!fn(it.key(), where, p, it.value())) return false;
        }
        return true;
    };
    // Looks among the textures of this file first, so a sprite gets the one defined beside it even
    // when an older texture has the same name, and only then in the live set. The pointer may
    // therefore lead to a staged texture; follow() moves it to the kept object if that texture
    // turns out to replace one.
    auto texture = [&](const Json& v, const std::string& p, const std::string& where,
                       const Texture** out) {
        const Texture* t = v.is_string() ? FindIn(next.textures_, v.get<std::string>()) : nullptr;
        if (!t && v.is_string()) t = FindTexture(v.get<std::string>());
        if (!t) {
            return r.Fail(p, false, where,
                          v.is_string() ? "unknown texture '" + v.get<std::string>() + "'"
                                        : "expected a texture name, got " + DescribeJson(v));
        }
        *out = t;
        return true;
    };

    // The sections are read in this fixed order, whatever their order in the file: a material
    // written above the textures still finds them in next.textures_. Moving a section ahead of one
    // it refers to would make names from the same file look unknown, or bind them to an older
    // asset of that name.
    const bool read =
        each(0,
             [&](const std::string& name, const std::string& where, const std::string& p,
                 const Json& v) {
                 auto t = std::make_unique<Texture>();
                 // The name is kept in the asset as well as being its key in the table, because
                 // NameOf hands out the asset's own copy. A field whose key is missing from the
                 // file keeps the value the new object started with.
                 t->name = name;
                 if (!r.Keys(v, p, where,
                             {{"color",
                               [&](const Json& x, const std::string& q) {
                                   return r.Colour(x, q, where, &t->color);
                               }},
                              {"pattern",
                               [&](const Json& x, const std::string& q) {
                                   return r.OneOf(
                                       x, q, where, &t->pattern,
                                       {"solid", "stripes", "checks", "dots", "gradient"});
                               }},
                              {"color2",
                               [&](const Json& x, const std::string& q) {
                                   return r.Colour(x, q, where, &t->color2);
                               }},
                              {"scale", [&](const Json& x, const std::string& q) {
                                   return r.Number(x, q, where, &t->scale, 0, false);
                               }}})) {
                     return false;
                 }
                 next.textures_[name] = std::move(t);
                 return true;
             }) &&
        each(1,
             [&](const std::string& name, const std::string& where, const std::string& p,
                 const Json& v) {
                 auto s = std::make_unique<Sprite>();
                 s->name = name;
                 if (!r.Keys(v, p, where,
                             {{"color",
                               [&](const Json& x, const std::string& q) {
                                   return r.Colour(x, q, where, &s->color);
                               }},
                              {"texture",
                               [&](const Json& x, const std::string& q) {
                                   return texture(x, q, where, &s->texture);
                               }},
                              {"label",
                               [&](const Json& x, const std::string& q) {
                                   // An empty label is accepted, unlike the state names, poses and
                                   // font files below.
                                   return r.Text(x, q, where, &s->label);
                               }},
                              {"shape", [&](const Json& x, const std::string& q) {
                                   return r.OneOf(
                                       x, q, where, &s->shape,
                                       {"rect", "round", "circle", "arrow", "star", "heart"});
                               }}})) {
                     return false;
                 }
                 next.sprites_[name] = std::move(s);
                 return true;
             }) &&
        each(2,
             [&](const std::string& name, const std::string& where, const std::string& p,
                 const Json& v) {
                 auto m = std::make_unique<Material>();
                 m->name = name;
                 if (!r.Keys(v, p, where,
                             {{"color",
                               [&](const Json& x, const std::string& q) {
                                   return r.Colour(x, q, where, &m->color);
                               }},
                              {"texture", [&](const Json& x, const std::string& q) {
                                   return texture(x, q, where, &m->texture);
                               }}})) {
                     return false;
                 }
                 next.materials_[name] = std::move(m);
                 return true;
             }) &&
        each(3,
             [&](const std::string& name, const std::string& where, const std::string& p,
                 const Json& v) {
                 auto c = std::make_unique<AudioClip>();
                 c->name = name;
                 // Remembers where the tones stood for the length check after Keys. An index into
                 // c->tones is also the index in the JSON array, because each element either adds
                 // one tone or ends the load.
                 std::string tonesPointer;
                 // Reads into a local tone that is appended once it is complete. A mistake is
                 // reported under the clip's name, and the line and column tell which tone it is
                 // in.
                 auto tone = [&](const Json& x, const std::string& q) {
                     AudioClip::Tone t;
                     if (!r.Keys(x, q, where,
                                 {{"frequency",
                                   [&](const Json& y, const std::string& w) {
                                       return r.Number(y, w, where, &t.frequency, 0, true);
                                   }},
                                  {"start",
                                   [&](const Json& y, const std::string& w) {
                                       return r.Number(y, w, where, &t.start, 0, true);
                                   }},
                                  {"duration",
                                   [&](const Json& y, const std::string& w) {
                                       return r.Number(y, w, where, &t.duration, 0, false);
                                   }},
                                  {"volume",
                                   [&](const Json& y, const std::string& w) {
                                       return r.Number(y, w, where, &t.volume, 0, true, 1);
                                   }},
                                  {"wave", [&](const Json& y, const std::string& w) {
                                       return r.OneOf(
                                           y, w, where, &t.wave,
                                           {"sine", "square", "triangle", "saw", "noise"});
                                   }}})) {
                         return false;
                     }
                     c->tones.push_back(std::move(t));
                     return true;
                 };
                 if (!r.Keys(v, p, where,
                             {{"length",
                               [&](const Json& x, const std::string& q) {
                                   return r.Number(x, q, where, &c->length, 0, false);
                               }},
                              {"tones", [&](const Json& x, const std::string& q) {
                                   if (!x.is_array()) {
                                       return r.Fail(
                                           q, false, where,
                                           "expected an array of tones, got " + DescribeJson(x));
                                   }
                                   tonesPointer = q;
                                   for (size_t k = 0; k < x.size(); ++k) {
                                       if (!tone(x[k], q + "/" + std::to_string(k))) return false;
                                   }
                                   return true;
                               }}})) {
                     return false;
                 }
                 // Checked only now because the length may be read after the tones. In a clip of
                 // length 1, a tone that starts at 0.75 and lasts 0.5 ends at 1.25 and is refused,
                 // while one that ends exactly at 1 passes. The 1e-6 forgives the rounding of the
                 // float sum, so a tone meant to end with the clip is not turned away.
                 for (size_t k = 0; k < c->tones.size(); ++k) {
                     const AudioClip::Tone& t = c->tones[k];
                     if (t.start + t.duration > c->length + 1e-6f) {
                         return r.Fail(tonesPointer + "/" + std::to_string(k), false, where,
                                       fmt::format("the tone ends at {} s, after the clip's "
                                                   "length of {} s",
                                                   t.start + t.duration, c->length));
                     }
                 }
                 next.clips_[name] = std::move(c);
                 return true;
             }) &&
        each(4,
             [&](const std::string& name, const std::string& where, const std::string& p,
                 const Json& v) {
                 auto a = std::make_unique<AnimationClip>();
                 a->name = name;
                 if (!r.Keys(v, p, where,
                             {{"length",
                               [&](const Json& x, const std::string& q) {
                                   // Zero is refused: a clip of length 0 that does not loop would
                                   // be over as soon as it starts, and Animator's normalizedTime
                                   // would stay at 0 for it.
                                   return r.Number(x, q, where, &a->length, 0, false);
                               }},
                              {"loop",
                               [&](const Json& x, const std::string& q) {
                                   return r.Flag(x, q, where, &a->loop);
                               }},
                              {"velocity",
                               [&](const Json& x, const std::string& q) {
                                   std::string what;
                                   float c[3];
                                   // The numbers go into a local array and reach the clip only
                                   // when all three were read. [0, 0, 2] becomes vec3(0, 0, 2),
                                   // which Animator turns by the object's rotation before it moves
                                   // the object.
                                   if (!NumbersFromJson(x, 3, c, &what)) {
                                       return r.Fail(q, false, where, what);
                                   }
                                   a->velocity = vec3(c[0], c[1], c[2]);
                                   return true;
                               }},
                              {"pose", [&](const Json& x, const std::string& q) {
                                   return r.Text(x, q, where, &a->pose, false);
                               }}})) {
                     return false;
                 }
                 next.animations_[name] = std::move(a);
                 return true;
             }) &&
        each(5,
             [&](const std::string& name, const std::string& where, const std::string& p,
                 const Json& v) {
                 // A controller is read in two passes. Keys collects its states, parameters and
                 // transitions along with the places where their names stood; after that the names
                 // are checked against one another. The clips of the states can be settled in the
                 // first pass, because the animations of this file are staged by then.
                 auto c = std::make_unique<AnimatorController>();
                 c->name = name;
                 std::string defaultPointer;
                 std::vector<std::string> statePointers;
                 // Where the names in one transition stood, so that the second pass can point at
                 // them. pending[k] belongs to transitions[k] and conditionPointers[n] to
                 // conditions[n]; each pair is pushed together and has to stay in step.
                 struct Pending {
                     std::string fromPointer, toPointer;
                     std::vector<std::string> conditionPointers;
                 };
                 std::vector<Pending> pending;
                 // Calls fn for each element with a pointer such as "/controllers/hero/states/0"
                 // and stops at the first that fails. An empty array passes here; a controller
                 // left without states is refused further down.
                 auto array = [&](const Json& x, const std::string& q, const char* what,
                                  const std::function<bool(const Json&, const std::string&)>& fn) {
                     if (!x.is_array()) {
                         return r.Fail(
                             q, false, where,
                             fmt::format("expected an array of {}, got {}", what, DescribeJson(x)));
                     }
                     for (size_t k = 0; k < x.size(); ++k)
                         if (!fn(x[k], q + "/" + std::to_string(k))) return false;
                     return true;
                 };
                 auto state = [&](const Json& x, const std::string& q) {
                     AnimatorController::State s;
                     bool hasClip = false;
                     if (!r.Keys(x, q, where,
                                 {{"name",
                                   [&](const Json& y, const std::string& w) {
                                       return r.Text(y, w, where, &s.name, false);
                                   }},
                                  {"clip",
                                   [&](const Json& y, const std::string& w) {
                                       hasClip = true;
                                       // As with textures, an animation of this file wins over a
                                       // loaded one of the same name. A pointer to a staged clip
                                       // that replaces an older one is moved over by follow()
                                       // after the merge.
                                       s.clip = y.is_string()
                                                    ? FindIn(next.animations_, y.get<std::string>())
                                                    : nullptr;
                                       if (!s.clip && y.is_string()) {
                                           s.clip = FindAnimation(y.get<std::string>());
                                       }
                                       return s.clip != nullptr ||
                                              r.Fail(w, false, where,
                                                     y.is_string()
                                                         ? "unknown animation '" +
                                                               y.get<std::string>() + "'"
                                                         : "expected an animation name, got " +
                                                               DescribeJson(y));
                                   }},
                                  {"speed", [&](const Json& y, const std::string& w) {
                                       // Negative speeds are let through: Animator's Advance then
                                       // runs the clip backwards, wrapping one that loops and
                                       // holding any other at 0.
                                       return r.Number(y, w, where, &s.speed, -1e30f, true);
                                   }}})) {
                         return false;
                     }
                     // Text has refused an empty name already, so an empty one here means that the
                     // key is missing.
                     if (s.name.empty()) return r.Fail(q, false, where, "the state has no name");
                     // FindState stops at its first match, so a second state of the same name
                     // could never be entered.
                     if (c->FindState(s.name)) {
                         return r.Fail(q + "/name", false, where,
                                       "a second state named '" + s.name + "'");
                     }
                     // Without the key, a state plays the animation that shares its name: state
                     // "walk" takes animation "walk", from this file or else from one loaded
                     // before. This has to wait until Keys is done, since the name may be read
                     // after the other keys. Whichever way it goes, a state that is added to the
                     // controller has a clip.
                     if (!hasClip) {
                         s.clip = FindIn(next.animations_, s.name);
                         if (!s.clip) s.clip = FindAnimation(s.name);
                         if (!s.clip) {
                             return r.Fail(q, false, where,
                                           "no \"clip\" and no animation named '" + s.name + "'");
                         }
                     }
                     c->states.push_back(std::move(s));
                     statePointers.push_back(q);
                     return true;
                 };
                 auto transition = [&](const Json& x, const std::string& q) {
                     AnimatorController::Transition t;
                     Pending at;
                     if (!r.Keys(x, q, where,
                                 {{"from",
                                   [&](const Json& y, const std::string& w) {
                                       at.fromPointer = w;
                                       return r.Text(y, w, where, &t.from, false);
                                   }},
                                  {"to",
                                   [&](const Json& y, const std::string& w) {
                                       at.toPointer = w;
                                       return r.Text(y, w, where, &t.to, false);
                                   }},
                                  {"when", [&](const Json& y, const std::string& w) {
                                       if (!y.is_object()) {
                                           return r.Fail(
                                               w, false, where,
                                               "expected an object of parameter: bool, got " +
                                                   DescribeJson(y));
                                       }
                                       // Each entry becomes one condition, and Animator's Holds
                                       // wants all of them met: { "run": true, "tired": false }
                                       // needs run set and tired not set. The parameter names are
                                       // not checked yet, because the list of parameters may still
                                       // be unread.
                                       for (auto it = y.begin(); it != y.end(); ++it) {
                                           const std::string cp =
                                               w + "/" + JsonPositions::Escape(it.key());
                                           AnimatorController::Condition cond;
                                           cond.parameter = it.key();
                                           if (!r.Flag(it.value(), cp, where, &cond.value)) {
                                               return false;
                                           }
                                           t.conditions.push_back(std::move(cond));
                                           at.conditionPointers.push_back(cp);
                                       }
                                       return true;
                                   }}})) {
                         return false;
                     }
                     if (t.to.empty())
                         return r.Fail(q, false, where, "the transition has no \"to\"");
                     // A transition without a source applies from whichever state is current. From
                     // here on the source is not empty.
                     if (t.from.empty()) t.from = "Any";
                     c->transitions.push_back(std::move(t));
                     pending.push_back(std::move(at));
                     return true;
                 };
                 if (!r.Keys(v, p, where,
                             {{"default",
                               [&](const Json& x, const std::string& q) {
                                   defaultPointer = q;
                                   return r.Text(x, q, where, &c->defaultState, false);
                               }},
                              {"parameters",
                               [&](const Json& x, const std::string& q) {
                                   return array(x, q, "parameter names",
                                                [&](const Json& y, const std::string& w) {
                                                    std::string n;
                                                    if (!r.Text(y, w, where, &n, false)) {
                                                        return false;
                                                    }
                                                    c->parameters.push_back(std::move(n));
                                                    return true;
                                                });
                               }},
                              {"states",
                               [&](const Json& x, const std::string& q) {
                                   return array(x, q, "states", state);
                               }},
                              {"transitions", [&](const Json& x, const std::string& q) {
                                   return array(x, q, "transitions", transition);
                               }}})) {
                     return false;
                 }
                 // Names are checked once the whole controller is read: order in the file is free.
                 if (c->states.empty())
                     return r.Fail(p, false, where, "the controller has no states");
                 // The first state in the file's array stands in for a missing default. It is
                 // always found by the next check, so defaultPointer is used only when the key was
                 // given and set it.
                 if (c->defaultState.empty()) c->defaultState = c->states.front().name;
                 if (!c->FindState(c->defaultState)) {
                     return r.Fail(defaultPointer, false, where,
                                   "no state named '" + c->defaultState + "'");
                 }
                 auto isParameter = [&](const std::string& n) {
                     for (const std::string& q : c->parameters)
                         if (q == n) return true;
                     return false;
                 };
                 for (size_t k = 0; k < c->transitions.size(); ++k) {
                     const AnimatorController::Transition& t = c->transitions[k];
                     // "Any" is not a state and is not looked up. That also covers a transition
                     // whose source was left out, which has an empty fromPointer. toPointer is
                     // always set, since a transition without a target was refused earlier.
                     if (t.from != "Any" && !c->FindState(t.from)) {
                         return r.Fail(pending[k].fromPointer, false, where,
                                       "no state named '" + t.from + "'");
                     }
                     if (!c->FindState(t.to)) {
                         return r.Fail(pending[k].toPointer, false, where,
                                       "no state named '" + t.to + "'");
                     }
                     for (size_t n = 0; n < t.conditions.size(); ++n) {
                         // SetBool turns away a parameter the controller does not declare, so a
                         // condition on one could never become true. The error points at the key,
                         // since the name is what is wrong, while the two checks above point at
                         // values.
                         if (!isParameter(t.conditions[n].parameter)) {
                             return r.Fail(
                                 pending[k].conditionPointers[n], true, where,
                                 "no parameter named '" + t.conditions[n].parameter + "'");
                         }
                     }
                 }
                 next.controllers_[name] = std::move(c);
                 return true;
             }) &&
        each(6, [&](const std::string& name, const std::string& where, const std::string& p,
                    const Json& v) {
            // Only the file name and the size are stored. The font file is not opened here, so a
            // wrong file name does not fail the load.
            auto f = std::make_unique<Font>();
            f->name = name;
            if (!r.Keys(v, p, where,
                        {{"file",
                          [&](const Json& x, const std::string& q) {
                              return r.Text(x, q, where, &f->file, false);
                          }},
                         {"size", [&](const Json& x, const std::string& q) {
                              return r.Number(x, q, where, &f->size, 0, false);
                          }}})) {
                return false;
            }
            // An empty text is refused by the reader above, so this catches only a missing key.
            if (f->file.empty()) return r.Fail(p, false, where, "the font has no \"file\"");
            next.fonts_[name] = std::move(f);
            return true;
        });
    // So far only the staging set has changed, and it goes away with this return. None of the
    // steps below checks the file's content any more, so a mistake in it cannot leave the merge
    // half done.
    if (!read) return false;

    // Replaced assets are overwritten in place, so pointers into them stay valid; references
    // between the new assets are moved over to the kept objects.
    std::map<const void*, const void*> moved;
    // Moves one staged table into its live one. For a name already in use, the content goes into
    // the old object, and moved notes the staged address with the kept one. The emptied staged
    // object lives on in next until the function returns, so its address stays unique as a key.
    auto merge = [&](auto& into, auto& from) {
        for (auto& [name, asset] : from) {
            auto it = into.find(name);
            if (it == into.end()) {
                // This hands over the pointer and not the object, so the asset keeps its address,
                // and staged sprites, materials and states that refer to it need no change.
                into.emplace(name, std::move(asset));
            } else {
                moved[asset.get()] = it->second.get();
                *it->second = std::move(*asset);
            }
        }
    };
    // Leads a pointer from a staged object to the kept one. Null, a pointer to a new asset and one
    // to an asset loaded earlier are not in moved and stay as they are. If a file redefines
    // texture "wood" and adds a sprite "crate" that uses it, the crate is moved from the staged
    // wood to the one that earlier sprites already point at.
    auto follow = [&](auto*& p) {
        if (auto it = moved.find(p); it != moved.end()) {
            p = static_cast<std::remove_reference_t<decltype(p)>>(it->second);
        }
    };
    // The order matters. The textures go first, because their merge fills in what follow looks up;
    // sprites and materials are then corrected while still staged, since merging moves their
    // content, pointers included, into the live objects.
    merge(textures_, next.textures_);
    for (auto& [n, s] : next.sprites_) follow(s->texture);
    for (auto& [n, m] : next.materials_) follow(m->texture);
    merge(sprites_, next.sprites_);
    merge(materials_, next.materials_);
    merge(clips_, next.clips_);
    merge(animations_, next.animations_);
    // The animations are merged by now, so moved knows which clips were replaced. Controllers from
    // earlier files need no such step: the clip they point at was overwritten where it stands.
    for (auto& [n, c] : next.controllers_)
        for (auto& s : c->states) follow(s.clip);
    merge(controllers_, next.controllers_);
    merge(fonts_, next.fonts_);
    return true;
}

// This finder and the ones after it give null for an unknown name. The set keeps ownership, and a
// later file that defines the name again changes the asset behind the pointer, so holders see the
// new content without asking again.
const Sprite* Assets::FindSprite(std::string_view n) const {
    return FindIn(sprites_, n);
}
const Texture* Assets::FindTexture(std::string_view n) const {
    return FindIn(textures_, n);
}
const Material* Assets::FindMaterial(std::string_view n) const {
    return FindIn(materials_, n);
}
const AudioClip* Assets::FindClip(std::string_view n) const {
    return FindIn(clips_, n);
}
const AnimationClip* Assets::FindAnimation(std::string_view n) const {
    return FindIn(animations_, n);
}
const AnimatorController* Assets::FindController(std::string_view n) const {
    return FindIn(controllers_, n);
}
const Font* Assets::FindFont(std::string_view n) const {
    return FindIn(fonts_, n);
}

// The result has lost its type, so the caller has to cast it back to the one that belongs to kind;
// another type would read the object wrongly. A new kind needs a case both here and in NameOf, or
// it ends at the null below the switch.
const void* Assets::Find(AssetKind kind, std::string_view name) const {
    switch (kind) {
        case AssetKind::Sprite:
            return FindSprite(name);
        case AssetKind::Texture:
            return FindTexture(name);
        case AssetKind::Material:
            return FindMaterial(name);
        case AssetKind::AudioClip:
            return FindClip(name);
        case AssetKind::AnimationClip:
            return FindAnimation(name);
        case AssetKind::Controller:
            return FindController(name);
        case AssetKind::Font:
            return FindFont(name);
    }
    return nullptr;
}

// The reverse of Find: goes through the table of that kind until an address matches, so the cost
// grows with the table. The result points at the asset's own name and is no copy. Null is never
// found, because the tables hold no empty entries.
const std::string* Assets::NameOf(AssetKind kind, const void* asset) const {
    // Compares pointers before reading through one, so a stray pointer is simply not found.
    auto check = [&](const auto& table) -> const std::string* {
        for (auto& [name, a] : table)
            if (a.get() == asset) return &a->name;
        return nullptr;
    };
    // Only the table of the given kind is searched; a texture asked for as a sprite gives null.
    switch (kind) {
        case AssetKind::Sprite:
            return check(sprites_);
        case AssetKind::Texture:
            return check(textures_);
        case AssetKind::Material:
            return check(materials_);
        case AssetKind::AudioClip:
            return check(clips_);
        case AssetKind::AnimationClip:
            return check(animations_);
        case AssetKind::Controller:
            return check(controllers_);
        case AssetKind::Font:
            return check(fonts_);
    }
    return nullptr;
}

}  // namespace wf
