// JSON written as it is produced, in the layout nlohmann::json::dump(2) gives (two blanks an
// indent, "key": value), without building a document first: show's 366 faction records are
// printed in a fraction of the time a document takes to build and dump.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kelvar::cli {

class JsonWriter final {
public:
    explicit JsonWriter(std::ostream& out) : m_out(out) { m_buffer.reserve(1u << 17); }
    ~JsonWriter();

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view text);
    JsonWriter& Number(std::int64_t value);
    JsonWriter& Null();
    JsonWriter& Bool(bool value);

    // Key and value at once.
    JsonWriter& Member(std::string_view key, std::string_view text) { return Key(key).String(text); }
    JsonWriter& Member(std::string_view key, std::int64_t value) { return Key(key).Number(value); }

private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);
    void Indent();

    std::ostream& m_out;
    std::string m_buffer;
    struct Level {
        bool Empty = true;
    };
    std::vector<Level> m_levels;
    bool m_afterKey = false;
};

// A text as a JSON string, quotes included; bytes that are not UTF-8 become U+FFFD.
void AppendJsonString(std::string& out, std::string_view text);

} // namespace kelvar::cli
