/*
 * Small helpers around a request: header lookup that ignores case, names for methods and errors, a
 * check on file names, and handles that reach a request's control through a weak pointer.
 */
#include "engine/net/HttpRequest.hpp"

#include <algorithm>
#include <cctype>

#include "engine/net/HttpClient.hpp"

namespace engine::net {

namespace {
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

// Returns the first match as a pointer into this event's own headers, or null when none matches.
const std::string* HttpEvent::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (sameIgnoringCase(key, name)) return &value;
    return nullptr;
}

const char* toString(Method method) {
    switch (method) {
        case Method::get: return "GET";
        case Method::post: return "POST";
        case Method::put: return "PUT";
        case Method::del: return "DELETE";
        case Method::head: return "HEAD";
    }
    return "GET";
}

const char* toString(NetError error) {
    switch (error) {
        case NetError::none: return "none";
        case NetError::invalidRequest: return "invalid request";
        case NetError::hostNotFound: return "host not found";
        case NetError::connectFailed: return "connection failed";
        case NetError::timedOut: return "timed out";
        case NetError::fileError: return "file error";
        case NetError::transferFailed: return "transfer failed";
        case NetError::tooLarge: return "reply too large";
    }
    return "unknown";
}

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL in the searched set; a view made from the literal alone
    // would end before it.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

void RequestHandle::cancel() {
    // The locked pointer keeps the control alive through the call, even when cancelling drops the
    // client's own reference, as OfflineHttpClient does.
    if (auto control = m_control.lock()) control->cancel();
}

bool RequestHandle::active() const {
    auto control = m_control.lock();
    return control && control->active();
}

}  // namespace engine::net
