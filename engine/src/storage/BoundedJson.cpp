#include "engine/storage/BoundedJson.hpp"

namespace engine::storage {

namespace {

// The library's own document builder, stopped at the first array or object that opens deeper
// than the limit, before the rest of the text is even read. (The library's parse callback
// would do the same, but its parser looks through the parent's members after every closing
// bracket, which makes a long array of objects cost the square of its length.)
class DepthBoundSax : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    DepthBoundSax(nlohmann::json& document, int maxDepth)
        : json_sax_dom_parser(document, /*allow_exceptions=*/false), m_maxDepth(maxDepth) {}

    bool start_object(std::size_t elements) { return opens() && json_sax_dom_parser::start_object(elements); }
    bool start_array(std::size_t elements) { return opens() && json_sax_dom_parser::start_array(elements); }
    bool end_object() {
        --m_depth;
        return json_sax_dom_parser::end_object();
    }
    bool end_array() {
        --m_depth;
        return json_sax_dom_parser::end_array();
    }

private:
    // The depth counts the enclosing arrays and objects of the one that opens.
    bool opens() { return m_depth++ < m_maxDepth; }

    int m_depth = 0;
    int m_maxDepth;
};

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) return std::nullopt;
    nlohmann::json document;
    DepthBoundSax sax(document, limits.maxDepth);
    if (!nlohmann::json::sax_parse(text, &sax, nlohmann::json::input_format_t::json, /*strict=*/true) ||
        sax.is_errored())
        return std::nullopt;
    return document;
}

}  // namespace engine::storage
