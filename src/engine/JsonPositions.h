// Where each value of a JSON text starts. nlohmann's parser keeps no positions, so the scene and
// asset loaders scan the same text a second time (comments included) to point their messages at
// the offending key or value. Both read the text with comments allowed, as the loaders parse it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace wf {

struct TextLocation {
    int line = 1;
    int column = 1;
};

// 1-based line and column of a byte offset. Columns count characters, not bytes, so a message
// lands on the same column an editor shows for UTF-8 text. An offset past the end gives the
// position just after the last character.
TextLocation LocateOffset(std::string_view text, size_t offset);

class JsonPositions {
public:
    static constexpr size_t npos = std::string_view::npos;

    // Scans `text`. Text that is not valid JSON is indexed up to the point where it breaks (the
    // parser reports the syntax error itself).
    explicit JsonPositions(std::string_view text);

    // Byte offset where the value at a JSON pointer starts ("/objects/0/name"; "" is the whole
    // document), or npos.
    size_t ValueOffset(std::string_view pointer) const;
    // Byte offset of the key's opening quote for an object member; for anything else (array
    // elements, the document) the value's offset.
    size_t KeyOffset(std::string_view pointer) const;

    // nlohmann keeps one of two equal keys silently; the loaders reject them. The pointer and the
    // key offset of the first repeat, or an empty pointer and npos.
    const std::string& duplicateKey() const { return duplicate_; }
    size_t duplicateKeyOffset() const { return duplicateOffset_; }

    // A key as a pointer token: "~" becomes "~0" and "/" becomes "~1".
    static std::string Escape(std::string_view key);

private:
    friend class JsonScanner;
    struct Entry {
        size_t value = npos;
        size_t key = npos;
    };
    std::unordered_map<std::string, Entry> entries_;
    std::string duplicate_;
    size_t duplicateOffset_ = npos;
};

}  // namespace wf
