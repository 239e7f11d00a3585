/*
 * Scans a JSON text once and records, for each value it reaches, the byte offsets of the value and
 * of its key under the value's JSON pointer. JsonScanner descends recursively through Value,
 * Object and Array, which share the read position p_ and the growing pointer_, and writes straight
 * into the JsonPositions that created it. The first false return unwinds the whole scan, and the
 * entries made so far stay usable. Lookups then return offsets, which LocateOffset turns into a
 * line and column.
 */
#include "engine/JsonPositions.h"

#include <cstdint>
#include <set>

namespace wf {

TextLocation LocateOffset(std::string_view text, size_t offset) {
    TextLocation at;
    const size_t end = offset < text.size() ? offset : text.size();
    for (size_t i = 0; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++at.line;
            at.column = 1;
        } else if ((c & 0xC0) != 0x80) {  // UTF-8 continuation bytes belong to the previous column
            ++at.column;
        }
    }
    return at;
}

// Works in one pass, so the "~" it writes is not escaped again: "a/b~" becomes "a~1b~0". Pointers
// given to the lookups need their keys escaped the same way to match.
std::string JsonPositions::Escape(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// A lenient recursive scan: it records what it can and stops at the first thing that is not JSON.
class JsonScanner {
public:
    JsonScanner(std::string_view text, JsonPositions& out) : t_(text), out_(out) {}

    void Run() {
        if (t_.substr(0, 3) == "\xEF\xBB\xBF")
            p_ = 3;  // a byte-order mark, which the parser skips too
        Skip();
        Value(JsonPositions::npos, 0);
    }

private:
    // Deeper documents are still parsed by nlohmann; only their positions are not indexed.
    static constexpr int kMaxDepth = 256;

    bool AtEnd() const { return p_ >= t_.size(); }

    // Loops because spaces and comments may alternate. A line comment stops at its newline, which
    // the next turn takes as a space; a block comment that never closes runs to the end of the
    // text.
    void Skip() {
        while (!AtEnd()) {
            const char c = t_[p_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++p_;
            } else if (c == '/' && p_ + 1 < t_.size() && t_[p_ + 1] == '/') {
                while (!AtEnd() && t_[p_] != '\n') ++p_;
            } else if (c == '/' && p_ + 1 < t_.size() && t_[p_ + 1] == '*') {
                const size_t close = t_.find("*/", p_ + 2);
                p_ = close == std::string_view::npos ? t_.size() : close + 2;
            } else {
                return;
            }
        }
    }

    // Writes one code point as one to four bytes, six bits in each byte after the first: 0xE9
    // becomes 0xC3 0xA9.
    static void AppendUtf8(std::string& s, uint32_t cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // On failure *cp is left alone, though p_ may already have moved past some digits.
    bool Hex4(uint32_t* cp) {
        if (p_ + 4 > t_.size()) return false;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = t_[p_++];
            v <<= 4;
            if (c >= '0' && c <= '9') {
                v |= static_cast<uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                v |= static_cast<uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                v |= static_cast<uint32_t>(c - 'A' + 10);
            } else {
                return false;
            }
        }
        *cp = v;
        return true;
    }

    // At the opening quote; decodes escapes so keys match the parser's.
    bool String(std::string* decoded) {
        ++p_;
        while (!AtEnd()) {
            const char c = t_[p_++];
            if (c == '"') return true;
            if (c != '\\') {
                if (decoded) *decoded += c;
                continue;
            }
            if (AtEnd()) return false;
            const char e = t_[p_++];
            uint32_t cp = 0;
            switch (e) {
                case 'b':
                    cp = '\b';
                    break;
                case 'f':
                    cp = '\f';
                    break;
                case 'n':
                    cp = '\n';
                    break;
                case 'r':
                    cp = '\r';
                    break;
                case 't':
                    cp = '\t';
                    break;
                case 'u':
                    if (!Hex4(&cp)) return false;
                    if (cp >= 0xD800 && cp < 0xDC00 && p_ + 1 < t_.size() && t_[p_] == '\\' &&
                        t_[p_ + 1] == 'u') {
                        p_ += 2;
                        uint32_t low = 0;
                        if (!Hex4(&low)) return false;
                        // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 +
                        // 0xF400 + 0x200 = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    break;
                default:
                    // Covers the quote, the backslash and the slash, which stand for themselves.
                    // Other unknown escapes pass too, since the parser reports syntax errors.
                    cp = static_cast<unsigned char>(e);
                    break;
            }
            if (decoded) AppendUtf8(*decoded, cp);
        }
        return false;
    }

    void Record(size_t keyOffset) {
        // A repeated key has the same pointer, so the later value overwrites the entry of the
        // earlier one.
        JsonPositions::Entry& e = out_.entries_[pointer_];
        e.value = p_;
        e.key = keyOffset;
    }

    bool Value(size_t keyOffset, int depth) {
        // The document is at depth 0. Going past the limit ends the scan, so values after the deep
        // one get no entry either.
        if (AtEnd() || depth > kMaxDepth) return false;
        // Recorded before the value is read, so p_ is still at its start and even a broken value
        // has a position.
        Record(keyOffset);
        const char c = t_[p_];
        if (c == '{') return Object(depth);
        if (c == '[') return Array(depth);
        if (c == '"') return String(nullptr);
        const size_t start = p_;
        while (!AtEnd()) {
            const char d = t_[p_];
            // Enough to step over numbers, true, false and null; the spelling is not checked.
            const bool scalar = (d >= '0' && d <= '9') || (d >= 'a' && d <= 'z') || d == '-' ||
                                d == '+' || d == '.' || d == 'E';
            if (!scalar) break;
            ++p_;
        }
        return p_ > start;
    }

    bool Object(int depth) {
        ++p_;
        std::set<std::string> seen;
        // The length to cut pointer_ back to after each member: "/objects/0" returns to the 8
        // characters of "/objects". On failure it is not cut back, as nothing reads it after that.
        const size_t base = pointer_.size();
        Skip();
        if (!AtEnd() && t_[p_] == '}') {
            ++p_;
            return true;
        }
        while (!AtEnd()) {
            if (t_[p_] != '"') return false;
            const size_t keyOffset = p_;
            std::string key;
            if (!String(&key)) return false;
            pointer_ += '/';
            pointer_ += JsonPositions::Escape(key);
            // Only the first repeat in text order is kept. A stored pointer starts with "/", so an
            // empty duplicate_ means none was found yet.
            if (!seen.insert(key).second && out_.duplicate_.empty()) {
                out_.duplicate_ = pointer_;
                out_.duplicateOffset_ = keyOffset;
            }
            Skip();
            if (AtEnd() || t_[p_] != ':') return false;
            ++p_;
            Skip();
            if (!Value(keyOffset, depth + 1)) return false;
            pointer_.resize(base);
            Skip();
            if (AtEnd()) return false;
            if (t_[p_] == '}') {
                ++p_;
                return true;
            }
            if (t_[p_] != ',') return false;
            ++p_;
            Skip();
        }
        return false;
    }

    bool Array(int depth) {
        ++p_;
        const size_t base = pointer_.size();
        Skip();
        if (!AtEnd() && t_[p_] == ']') {
            ++p_;
            return true;
        }
        for (size_t index = 0; !AtEnd(); ++index) {
            pointer_ += '/';
            pointer_ += std::to_string(index);
            // Elements have no key; npos makes KeyOffset fall back to the value's offset.
            if (!Value(JsonPositions::npos, depth + 1)) return false;
            pointer_.resize(base);
            Skip();
            if (AtEnd()) return false;
            if (t_[p_] == ']') {
                ++p_;
                return true;
            }
            if (t_[p_] != ',') return false;
            ++p_;
            Skip();
        }
        return false;
    }

    std::string_view t_;
    JsonPositions& out_;
    size_t p_ = 0;
    std::string pointer_;
};

JsonPositions::JsonPositions(std::string_view text) {
    // The result of the scan is dropped: a text that breaks off simply has fewer entries.
    JsonScanner(text, *this).Run();
}

size_t JsonPositions::ValueOffset(std::string_view pointer) const {
    auto it = entries_.find(std::string(pointer));
    return it == entries_.end() ? npos : it->second.value;
}

size_t JsonPositions::KeyOffset(std::string_view pointer) const {
    auto it = entries_.find(std::string(pointer));
    if (it == entries_.end()) return npos;
    return it->second.key != npos ? it->second.key : it->second.value;
}

}  // namespace wf
