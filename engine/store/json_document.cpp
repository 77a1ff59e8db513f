// Parsing JSON documents that came from outside.
//
// The parser reports a syntax error with the offset of the byte it stopped
// at; line and column are counted from it. The document is built from the
// parser's events here, to note keys given twice, which the parser itself
// would silently resolve by keeping the later value.
#include "engine/store/json_document.h"

#include <cstddef>
#include <unordered_map>
#include <utility>

#include "engine/store/json_reading.h"

namespace engine {
namespace {

using json = JsonDocument;

// Parser messages quote what they read last, which can be long.
constexpr std::size_t LONGEST_REASON = 240;

// The parser's own explanation, without its exception id and position.
std::string parserReason(const std::string& what) {
    std::string reason = what;
    std::size_t start = reason.find("parse error");
    if (start != std::string::npos) {
        std::size_t colon = reason.find(": ", start);
        if (colon != std::string::npos) reason = reason.substr(colon + 2);
    }
    if (reason.size() > LONGEST_REASON) reason = reason.substr(0, LONGEST_REASON) + "...";
    return printable(reason);
}

// Builds the document as the parser reads it, noting each key given twice in one object. Every value costs
// constant work (a key, one hash look-up), so reading time grows in step with the text. The parser's own
// builder with a callback searches the enclosing list again after each object in it, and an ordered object
// searches its keys for each new one: for long lists of objects or objects of many keys, time with the square
// of their length.
class DocumentBuilder {
public:
    explicit DocumentBuilder(std::vector<JsonProblem>& problems) : problems_(&problems) {}

    bool null() { return add(json(nullptr)); }
    bool boolean(bool value) { return add(json(value)); }
    bool number_integer(json::number_integer_t value) { return add(json(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return add(json(value)); }
    bool number_float(json::number_float_t value, const json::string_t&) { return add(json(value)); }
    bool string(json::string_t& value) { return add(json(std::move(value))); }
    bool binary(json::binary_t& value) { return add(json::binary(std::move(value))); }
    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(json::string_t& key);

    // A syntax error or a number too large ends the reading with the parser's own exception.
    template <typename Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        throw error;
    }

    json take() { return std::move(document_); }

private:
    using Members = json::object_t::Container;

    // A list or object being read, with what the next value belongs to.
    struct Open {
        explicit Open(json container) : value(std::move(container)) {}
        json value;
        // In an object: the last key read, and where its member stands.
        std::string key;
        std::size_t member = 0;
        // Where each key's member stands.
        std::unordered_map<std::string, std::size_t> places;
    };

    bool open(json container) {
        open_.emplace_back(std::move(container));
        return true;
    }

    bool close() {
        json value = std::move(open_.back().value);
        open_.pop_back();
        return add(std::move(value));
    }

    bool add(json value) {
        if (open_.empty()) {
            document_ = std::move(value);
        } else if (Open& parent = open_.back(); parent.value.is_array()) {
            parent.value.get_ref<json::array_t&>().push_back(std::move(value));
        } else {
            membersOf(parent)[parent.member].second = std::move(value);
        }
        return true;
    }

    // The object's members in their order; appending to them directly skips the ordered map's search through
    // every key, which the hashed places have already done.
    static Members& membersOf(Open& object) { return object.value.get_ref<json::object_t&>(); }

    std::string path() const {
        std::string out;
        for (const Open& frame : open_) {
            out = frame.value.is_object() ? childPath(out, frame.key) : indexPath(out, frame.value.size());
        }
        return out;
    }

    std::vector<JsonProblem>* problems_;
    std::vector<Open> open_;
    json document_;
};

// A key given again keeps the place of its first occurrence and takes the later value, as the parser does.
bool DocumentBuilder::key(json::string_t& key) {
    Open& object = open_.back();
    object.key = key;
    auto [found, added] = object.places.try_emplace(key, membersOf(object).size());
    object.member = found->second;
    if (added) {
        membersOf(object).emplace_back(std::move(key), nullptr);
    } else {
        problems_->push_back({path(), "this key is given twice in the same object; only one value can be kept"});
    }
    return true;
}

// Where in the text a number that overflowed stands; the parser does not say.
std::string overflowProblem(std::string_view text, const std::string& what) {
    std::size_t open = what.find('\'');
    std::size_t close = what.rfind('\'');
    if (open == std::string::npos || close <= open) return printable(what);
    std::string number = what.substr(open + 1, close - open - 1);
    std::string message = "the number " + printable(number);
    message += " is too large to read";
    std::size_t at = text.find(number);
    return at == std::string_view::npos ? message : lineAndColumn(text, at + 1) + ": " + message;
}

}  // namespace

std::optional<JsonDocument> parseJsonDocument(std::string_view text, std::vector<JsonProblem>& problems,
                                              std::string_view documentKind) {
    // Copying and destroying a document recurses as deep as it nests, so deep nesting is refused first.
    if (std::size_t at = tooDeeplyNestedAt(text); at != 0) {
        std::string message = lineAndColumn(text, at);
        message += ": lists and objects nest more than ";
        message += std::to_string(MOST_JSON_NESTING);
        message += " levels deep here; ";
        message += documentKind;
        message += " needs only a few";
        problems.push_back({"", std::move(message)});
        return std::nullopt;
    }
    DocumentBuilder builder(problems);
    try {
        json::sax_parse(text.begin(), text.end(), &builder);
        return builder.take();
    } catch (const json::parse_error& error) {
        std::string message = lineAndColumn(text, error.byte);
        message += ": the file is not valid JSON: ";
        message += parserReason(error.what());
        problems.push_back({"", std::move(message)});
    } catch (const json::exception& error) {
        problems.push_back({"", overflowProblem(text, error.what())});
    }
    return std::nullopt;
}

std::string printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        out += byte >= 0x20 && byte < 0x7F ? c : '?';
    }
    return out;
}

}  // namespace engine
