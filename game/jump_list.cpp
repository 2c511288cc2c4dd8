#include "game/jump_list.h"

#include "files/data_file.h"
#include "files/data_file_error.h"
#include "files/utf8.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace vantrel {
namespace {

constexpr std::string_view FileName = std::string_view(JumpListFile).substr(1);
constexpr std::size_t ShownTextLimit = 40;

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

struct Field {
    std::string_view text;
    std::size_t line = 0;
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

[[noreturn]] void Reject(std::size_t line, const std::string& reason)
{
    throw DataFileError(std::string(FileName) + ", line " + std::to_string(line) + ": " + reason + ".");
}

// A value is read as the free-field reader reads a number: any decimal
// notation, so "4", "+4", "4.0" and "0.4E1" are all hole 4.
int HoleNumber(const Field& field)
{
    const std::string_view s = field.text;
    if (s.front() == '"')
        Reject(field.line, Shown(s) + " is a quoted value, not a hole number");
    const std::string_view digits = s.front() == '+' ? s.substr(1) : s;
    const std::string_view unsigned_ = !digits.empty() && digits.front() == '-' ? digits.substr(1) : digits;
    const bool numeral =
        !unsigned_.empty() && (std::isdigit(static_cast<unsigned char>(unsigned_.front())) || unsigned_.front() == '.');
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (!numeral || end != digits.data() + digits.size() || error == std::errc::invalid_argument)
        Reject(field.line, Shown(s) + " is not a number");
    if (error == std::errc() && value != std::floor(value))
        Reject(field.line, Shown(s) + " is not a whole number");
    if (error != std::errc() || value < FirstHole || value > LastHole)
        Reject(field.line, Shown(s) + " is not a hole number from " + std::to_string(FirstHole) + " to " +
                               std::to_string(LastHole));
    return static_cast<int>(value);
}

// The values of one record, as they are met.
class Record {
public:
    void Add(const Field& field) { fields_[size_++] = field; }
    bool Complete() const { return size_ == 3; }
    bool Empty() const { return size_ == 0; }
    const Field& operator[](std::size_t i) const { return fields_[i]; }
    const Field& Last() const { return fields_[size_ - 1]; }
    std::size_t Size() const { return size_; }
    void Clear() { size_ = 0; }

    std::string Text() const
    {
        std::string text;
        for (std::size_t i = 0; i < size_; ++i) {
            if (i != 0)
                text += ',';
            text += fields_[i].text;
        }
        return text;
    }

private:
    std::array<Field, 3> fields_{};
    std::size_t size_ = 0;
};

// A record, whole or not, that finds the list full.
void RejectIfFull(const JumpList& list, const Record& record)
{
    if (list.count == MaxJumps)
        Reject(record[0].line, Shown(record.Text()) + " is record 41; the list holds at most 40 jumps");
}

void Take(JumpList& list, const Record& record)
{
    RejectIfFull(list, record);
    const int from = HoleNumber(record[0]);
    const int to = HoleNumber(record[1]);
    const int over = HoleNumber(record[2]);
    if (from == to || from == over || to == over)
        Reject(record[0].line, Shown(record.Text()) + " names a hole twice: a jump needs three different holes");
    const int k = ++list.count;
    list.from[k] = from;
    list.to[k] = to;
    list.over[k] = over;
}

// The line of the file that the byte at offset at stands on.
std::size_t LineOf(std::string_view text, std::size_t at)
{
    std::size_t line = 1;
    for (std::size_t k = 0; k < at; ++k)
        line += text[k] == '\n';
    return line;
}

std::string ByteName(unsigned char byte)
{
    std::string name = "0x" + HexDigits(byte);
    if (byte == 0)
        name += " (NUL)";
    else if (byte == 0x1A)
        name += " (Ctrl-Z, the end-of-file mark of old DOS files)";
    else if (byte == 0x1B)
        name += " (Esc)";
    else if (byte == 0x7F)
        name += " (Delete)";
    else if (byte < 0x20)
        name += std::string(" (Ctrl-") + static_cast<char>('A' + byte - 1) + ")";
    return name;
}

// UTF-16 text: a byte-order mark of its own, or every other byte NUL, as
// ASCII characters are in it.
bool LooksLikeUtf16(std::string_view text)
{
    if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF")
        return true;
    std::size_t evenNuls = 0, oddNuls = 0;
    for (std::size_t k = 0; k < text.size(); ++k)
        (k % 2 == 0 ? evenNuls : oddNuls) += text[k] == '\0';
    const std::size_t half = text.size() / 2;
    return half > 0 && (evenNuls * 4 >= half * 3 || oddNuls * 4 >= half * 3);
}

// What is wrong with the text as text, before its values are read: the
// encoding, the line ends, a control byte; each named as what it is.
void CheckText(std::string_view text)
{
    if (LooksLikeUtf16(text))
        Reject(1, "the text is UTF-16; the list is plain text, ASCII or UTF-8");
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // (A CR that ends the file ends its last line.)
        if (byte == '\r' && at + 1 < text.size() && text[at + 1] != '\n')
            Reject(LineOf(text, at), "the line ends in a lone CR (carriage return), as old Mac files end theirs; "
                                     "lines end in LF or CR LF");
        if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F)
            Reject(LineOf(text, at), "a control byte " + ByteName(byte) + " at byte " + std::to_string(at + 1) +
                                         " of the file, where only numbers, commas, spaces and line ends belong");
    }
}

} // namespace

// Values are taken one line at a time and each record as soon as it is
// whole, so the reader stops at the first thing it cannot take. A comma or a
// line end ends a value; a line holding nothing but spaces is no value at
// all, so blank lines (at the end of the file above all) are skipped.
JumpList ParseJumpList(std::string_view text)
{
    CheckText(text);
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        text.remove_prefix(ByteOrderMark.size());
    JumpList list;
    Record record;
    std::size_t line = 0;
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
            record.Add({value, line});
            if (record.Complete()) {
                Take(list, record);
                record.Clear();
            }
            if (comma == std::string_view::npos)
                break;
            row.remove_prefix(comma + 1);
        }
    }
    if (!record.Empty()) {
        RejectIfFull(list, record);
        // A value that is no hole number is named as that, not as a record
        // cut short.
        for (std::size_t k = 0; k < record.Size(); ++k)
            HoleNumber(record[k]);
        Reject(record.Last().line,
               "the last record " + Shown(record.Text()) + " is cut short: a jump needs from, to and over");
    }
    return list;
}

JumpList ReadJumpListFile(const ProgramFolder& folder)
{
    return ReadingDataFile(folder, JumpListFile,
                           [&] { return ParseJumpList(ReadDataFile(folder, JumpListFile, MaxJumpListBytes)); });
}

} // namespace vantrel
