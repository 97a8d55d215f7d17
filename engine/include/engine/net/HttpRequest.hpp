#pragma once
// What a game asks of the network (HttpRequest options) and what it hears back (HttpEvent).
//
// Every request ends with exactly one `ended` event, unless it is cancelled or its owner dies
// first; before that it may report `progress` any number of times. A request that cannot even
// start (empty URL, a scheme other than http/https, a download file that cannot be created)
// ends the same way, with an error, on the next loop step: never inside the call that made it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

enum class Method { get, post, put, del, head };

using Headers = std::vector<std::pair<std::string, std::string>>;

// Where a download's body goes. It is written to a hidden temporary file in `directory`
// (".<filename>.part-XXXXXX", the X unpredictable letters and digits, the file created
// exclusively without following a link; a long filename is shortened there) and renamed to `filename` once the reply is complete, whatever its
// HTTP status, so an error page from the server replaces the file just as a good body does.
// A network error or a cancel removes the temporary file and leaves a previous file untouched.
// `filename` must be one plain name (no "/" or "..", not empty); `directory` must exist.
struct DownloadTarget {
    std::filesystem::path directory;
    std::string filename;
};

// The cap on a reply's body when a request names none: more than any reply a game reads whole
// into memory should bring.
inline constexpr std::int64_t kDefaultMaxBodyBytes = 16 * 1024 * 1024;

struct RequestOptions {
    Method method = Method::get;
    Headers headers;  // sent in this order; a name given here replaces the default header of that name
    // Sent as is for post and put (and del when not empty); without a Content-Type header it
    // goes as "application/x-www-form-urlencoded".
    std::string body;
    double timeoutMs = 0;         // whole request, real milliseconds; 0 = no limit
    double connectTimeoutMs = 0;  // connection set-up only; 0 = the library's 300 s
    // A reply that stalls (less than one byte a second for this long, whole seconds, rounded up)
    // ends with timedOut, so a server that stops answering never holds a request open for good.
    // 0 = wait for ever.
    double stallTimeoutMs = 60000;
    bool followRedirects = true;             // up to 10, http and https only
    bool progress = false;                   // report progress of the reply's body (downloads always do)
    std::optional<DownloadTarget> download;  // body into a file instead of HttpEvent::response
    // The most body bytes the reply may bring: a reply that announces more, or sends more,
    // ends at once with tooLarge (a download's temporary file is removed). 0 = no cap.
    std::int64_t maxBodyBytes = kDefaultMaxBodyBytes;
};

enum class Phase { progress, ended };

// Why a request ended without an HTTP reply. An HTTP status of 404 or 500 is NOT an error:
// it is a reply, with `status` set and `error` none.
enum class NetError {
    none,
    invalidRequest,  // the URL or the download target was refused before sending
    hostNotFound,
    connectFailed,   // refused or unreachable
    timedOut,        // timeoutMs, connectTimeoutMs or stallTimeoutMs ran out
    fileError,       // the download could not be written or put in place
    transferFailed,  // any other failure while talking to the server
    tooLarge,        // the reply's body passed RequestOptions::maxBodyBytes
};

struct HttpEvent {
    Phase phase = Phase::ended;
    std::string url;  // exactly as passed to request(), fragment included
    int status = 0;   // HTTP status of the last reply; 0 when none came
    NetError error = NetError::none;
    std::string errorMessage;           // readable reason when error != none
    std::string response;               // the body (empty for downloads and errors)
    Headers headers;                    // headers of the last reply, names as the server sent them
    std::int64_t bytesTransferred = 0;  // body bytes received so far
    std::int64_t bytesEstimated = -1;   // the reply's Content-Length, -1 while unknown
    std::filesystem::path file;         // downloads: the final file, set on an ended event without error

    bool isError() const { return error != NetError::none; }
    // First header with this name, compared without regard to case; null when absent.
    const std::string* header(std::string_view name) const;
};

const char* toString(Method method);
const char* toString(NetError error);

// True when `name` can name a file directly inside a directory: not empty, not "." or "..",
// no "/" or "\\" and no NUL.
bool isPlainFileName(std::string_view name);

}  // namespace engine::net
