#include "jump_list.h"

#include "data_file_error.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vantrel {
namespace {

constexpr const char* FileName = "mpeg.dat";
constexpr std::size_t ShownTextLimit = 40;

struct Field {
    std::string_view text;
    int line = 0;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The offending text goes into a message box: keep it short and printable.
std::string Shown(std::string_view text)
{
    std::string shown;
    for (char c : text.substr(0, ShownTextLimit)) {
        const auto byte = static_cast<unsigned char>(c);
        shown += (byte < 0x20 || byte >= 0x7f) ? '?' : c;
    }
    if (text.size() > ShownTextLimit)
        shown += "...";
    return "\"" + shown + "\"";
}

[[noreturn]] void Reject(int line, const std::string& reason)
{
    throw DataFileError(std::string(FileName) + ", line " + std::to_string(line) + ": " + reason + ".");
}

bool IsDecimal(std::string_view s)
{
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size();
}

int HoleNumber(const Field& field)
{
    std::string_view s = field.text;
    if (s.front() == '"')
        Reject(field.line, Shown(s) + " is a quoted value, not a hole number");
    std::string_view digits = s.front() == '+' ? s.substr(1) : s;
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (end == digits.data() + digits.size() && !digits.empty() && error != std::errc::invalid_argument) {
        if (error == std::errc::result_out_of_range || value < FirstHole || value > LastHole)
            Reject(field.line, Shown(s) + " is not a hole number from 1 to 15");
        return static_cast<int>(value);
    }
    if (IsDecimal(digits))
        Reject(field.line, Shown(s) + " is not a whole number");
    Reject(field.line, Shown(s) + " is not a number");
}

// Splits the text into values. A comma or a line end ends a value; a line
// holding nothing but spaces is no value at all, so blank lines (at the end
// of the file above all) are skipped.
std::vector<Field> SplitFields(std::string_view text)
{
    std::vector<Field> fields;
    int line = 0;
    while (!text.empty()) {
        ++line;
        const std::size_t lineEnd = text.find('\n');
        const std::string_view wholeRow = text.substr(0, lineEnd);
        text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
        if (Trim(wholeRow).empty())
            continue;
        std::string_view row = wholeRow;
        for (;;) {
            const std::size_t comma = row.find(',');
            const std::string_view value = Trim(row.substr(0, comma));
            if (value.empty())
                Reject(line, "an empty value in " + Shown(Trim(wholeRow)));
            fields.push_back({value, line});
            if (comma == std::string_view::npos)
                break;
            row.remove_prefix(comma + 1);
        }
    }
    return fields;
}

std::string RecordText(const std::vector<Field>& fields, std::size_t first)
{
    std::string text;
    for (std::size_t i = first; i < fields.size() && i < first + 3; ++i) {
        if (i != first)
            text += ',';
        text += fields[i].text;
    }
    return text;
}

} // namespace

JumpList ParseJumpList(std::string_view text)
{
    const std::vector<Field> fields = SplitFields(text);
    JumpList list;
    for (std::size_t first = 0; first < fields.size(); first += 3) {
        const int line = fields[first].line;
        if (list.Count == MaxJumps)
            Reject(line, Shown(RecordText(fields, first)) + " is record 41; the list holds at most 40 jumps");
        if (fields.size() - first < 3)
            Reject(fields.back().line, "the last record " + Shown(RecordText(fields, first)) +
                                           " is cut short: a jump needs from, to and over");
        const int k = ++list.Count;
        list.From[k] = HoleNumber(fields[first]);
        list.To[k] = HoleNumber(fields[first + 1]);
        list.Over[k] = HoleNumber(fields[first + 2]);
    }
    return list;
}

JumpList ReadJumpListFile(const std::filesystem::path& file)
{
    const std::string shownPath = reinterpret_cast<const char*>(file.u8string().c_str());
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        throw DataFileError(std::string(FileName) + " is missing: " + shownPath + " was not found.");
    if (std::filesystem::is_directory(file, error))
        throw DataFileError(std::string(FileName) + " cannot be read: " + shownPath + " is a folder, not a file.");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw DataFileError(std::string(FileName) + " cannot be read: " + shownPath + " could not be opened.");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw DataFileError(std::string(FileName) + " cannot be read: reading " + shownPath + " failed.");
    return ParseJumpList(text);
}

} // namespace vantrel
