#include "app/ScriptParser.h"

#include "platform/NumberText.h"

#include <optional>

namespace mk {

std::string ScriptTarget::Text() const {
    if (!point)
        return path;
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) on "@" + std::string + ...
    std::string text = "@";
    text += NumberText::FormatGeneral(point->x);
    text += ',';
    text += NumberText::FormatGeneral(point->y);
    return text;
}

namespace {

struct Word {
    std::string text;
    size_t begin = 0; // offset in the line
    bool quoted = false;
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits a line into words; nullopt (and `error`) when a quote is left open.
std::optional<std::vector<Word>> Split(std::string_view line, std::string& error) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#')
            break; // a comment to the end of the line
        Word w;
        w.begin = i;
        if (line[i] == '"') {
            w.quoted = true;
            size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                error = "a quote is not closed";
                return std::nullopt;
            }
            w.text = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t end = i;
            while (end < line.size() && !IsSpace(line[end]))
                ++end;
            w.text = line.substr(i, end - i);
            i = end;
        }
        words.push_back(std::move(w));
    }
    return words;
}

std::optional<float> Number(std::string_view text) {
    return NumberText::ParseFloatStrict(text);
}

std::optional<ScriptTarget> Target(const Word& w) {
    ScriptTarget t;
    if (!w.quoted && w.text.starts_with("@")) {
        std::string_view rest = std::string_view(w.text).substr(1);
        size_t comma = rest.find(',');
        if (comma == std::string_view::npos)
            return std::nullopt;
        std::optional<float> x = Number(rest.substr(0, comma));
        std::optional<float> y = Number(rest.substr(comma + 1));
        if (!x || !y)
            return std::nullopt;
        t.point = Vector2{*x, *y};
        return t;
    }
    if (!w.text.starts_with("/") || w.text.size() < 2)
        return std::nullopt;
    t.path = w.text;
    return t;
}

std::optional<ScriptCommand::Compare> CompareOf(std::string_view op) {
    using C = ScriptCommand::Compare;
    if (op == "==")
        return C::Equal;
    if (op == "!=")
        return C::NotEqual;
    if (op == "<")
        return C::Less;
    if (op == "<=")
        return C::LessEqual;
    if (op == ">")
        return C::Greater;
    if (op == ">=")
        return C::GreaterEqual;
    if (op == "contains")
        return C::Contains;
    return std::nullopt;
}

// Reads one line's words into `c`; an empty result means it read.
std::string ReadCommand(const std::vector<Word>& w, std::string_view line, ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    const std::string& name = w[0].text;
    size_t args = w.size() - 1;
    auto count = [&](size_t least, size_t most, std::string_view usage) -> std::string {
        if (args < least || args > most)
            return "usage: " + std::string(usage);
        return {};
    };
    auto target = [&](size_t i, ScriptTarget& out) -> std::string {
        std::optional<ScriptTarget> t = Target(w[i]);
        if (!t)
            return "'" + w[i].text + "' is not a target (an object path /A/B or a point @X,Y)";
        out = *t;
        return {};
    };
    auto number = [&](size_t i, float& out, std::string_view what) -> std::string {
        std::optional<float> v = Number(w[i].text);
        if (!v)
            return "'" + w[i].text + "' is not a number (" + std::string(what) + ")";
        out = *v;
        return {};
    };
    std::string e;
    if (name == "wait") {
        c.kind = K::Wait;
        if (!(e = count(1, 1, "wait SECONDS")).empty() ||
            !(e = number(1, c.seconds, "seconds")).empty())
            return e;
        return c.seconds < 0 ? "wait needs seconds from 0 up" : "";
    }
    if (name == "frames") {
        c.kind = K::Frames;
        if (!(e = count(1, 1, "frames N")).empty())
            return e;
        std::optional<int> n = NumberText::ParseIntStrict(w[1].text);
        if (!n || *n < 0)
            return "'" + w[1].text + "' is not a frame count from 0 up";
        c.count = *n;
        return {};
    }
    if (name == "tap" || name == "press") {
        c.kind = name == "tap" ? K::Tap : K::Press;
        if (!(e = count(1, 1, name + " TARGET")).empty())
            return e;
        return target(1, c.target);
    }
    if (name == "release") {
        c.kind = K::Release;
        return count(0, 0, "release");
    }
    if (name == "drag") {
        c.kind = K::Drag;
        c.seconds = ScriptParser::kDefaultDragSeconds;
        if (!(e = count(2, 3, "drag TARGET TARGET [SECONDS]")).empty() ||
            !(e = target(1, c.target)).empty() || !(e = target(2, c.to)).empty())
            return e;
        if (args == 3 && !(e = number(3, c.seconds, "seconds")).empty())
            return e;
        return c.seconds <= 0 ? "a drag needs more than 0 seconds" : "";
    }
    if (name == "pinch") {
        c.kind = K::Pinch;
        if (!(e = count(4, 4, "pinch X Y FROM TO")).empty() ||
            !(e = number(1, c.center.x, "x")).empty() ||
            !(e = number(2, c.center.y, "y")).empty() || !(e = number(3, c.from, "from")).empty() ||
            !(e = number(4, c.until, "to")).empty())
            return e;
        return c.from < 0 || c.until < 0 ? "pinch distances are from 0 up" : "";
    }
    if (name == "wheel") {
        c.kind = K::Wheel;
        if (!(e = count(1, 1, "wheel DY")).empty())
            return e;
        return number(1, c.amount, "wheel steps");
    }
    if (name == "dump") {
        c.kind = K::Dump;
        if (!(e = count(0, 1, "dump [FILE]")).empty())
            return e;
        if (args == 1)
            c.file = w[1].text;
        return {};
    }
    if (name == "screenshot") {
        c.kind = K::Screenshot;
        if (!(e = count(1, 1, "screenshot FILE")).empty())
            return e;
        c.file = w[1].text;
        return {};
    }
    if (name == "quit") {
        c.kind = K::Quit;
        return count(0, 0, "quit");
    }
    if (name == "expect") {
        c.kind = K::Expect;
        if (args < 4)
            return "usage: expect PATH PROPERTY OP VALUE";
        if (!w[1].text.starts_with("/"))
            return "'" + w[1].text + "' is not an object path (it starts with /)";
        std::optional<ScriptCommand::Compare> op = CompareOf(w[3].text);
        if (!op)
            return "'" + w[3].text + "' is not a comparison (== != < <= > >= contains)";
        c.path = w[1].text;
        c.property = w[2].text;
        c.compare = *op;
        // The value is the rest of the line as written (up to a comment), or one quoted word.
        if (args == 4 && w[4].quoted) {
            c.value = w[4].text;
        } else {
            size_t end = w.back().begin +
                         (w.back().quoted ? w.back().text.size() + 2 : w.back().text.size());
            c.value = line.substr(w[4].begin, end - w[4].begin);
        }
        return {};
    }
    return "unknown command '" + name + "'";
}

} // namespace

ScriptParser::Result ScriptParser::Parse(std::string_view text) {
    Result result;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        ++lineNumber;
        start = end + 1;
        std::string error;
        std::optional<std::vector<Word>> words = Split(line, error);
        if (!words) {
            result.errors.push_back({lineNumber, error});
            continue;
        }
        if (words->empty())
            continue;
        ScriptCommand c;
        c.line = lineNumber;
        c.text = NumberText::Trim(line);
        error = ReadCommand(*words, line, c);
        if (error.empty())
            result.commands.push_back(std::move(c));
        else
            result.errors.push_back({lineNumber, std::move(error)});
    }
    return result;
}

} // namespace mk
