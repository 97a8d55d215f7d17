// One request of CurlHttp. Sections: set-up (prepare and its helpers), curl callbacks,
// progress and the ended event, download files.

#include "CurlTransfer.hpp"
#include <cmath>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <system_error>
#include <utility>

#include "CurlHttp.hpp"
#include "engine/core/Loop.hpp"

namespace engine::sdl {

namespace {

// A long target name is shortened in the temporary's name, so that the suffix still fits
// within the file system's 255 bytes.
constexpr std::size_t kMaxTempBase = 200;

// Turns curl's result into the error a listener sees; codes not named here, such as too many
// redirects, become transferFailed. A body cut off at the size cap also ends as CURLE_WRITE_ERROR,
// which maps to fileError here, so finish() tests m_tooLarge before it asks this function.
net::NetError errorOf(CURLcode code) {
    switch (code) {
        case CURLE_OK: return net::NetError::none;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return net::NetError::hostNotFound;
        case CURLE_COULDNT_CONNECT: return net::NetError::connectFailed;
        case CURLE_OPERATION_TIMEDOUT: return net::NetError::timedOut;
        case CURLE_WRITE_ERROR: return net::NetError::fileError;
        case CURLE_FILESIZE_EXCEEDED: return net::NetError::tooLarge;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL: return net::NetError::invalidRequest;
        default: return net::NetError::transferFailed;
    }
}

// Cuts blanks and line ends from both sides: " text/html\r\n" gives "text/html". Text of nothing
// but blanks gives an empty string.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

bool isLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    if (host.rfind("127.", 0) != 0) return false;
    return host.find_first_not_of("0123456789.") == std::string::npos;
}

// Lets curl's own parser pick out the host, so that a port, a user name or a path cannot be
// mistaken for part of it. A URL that does not parse counts as not local.
bool isLoopbackUrl(const std::string& url) {
    CURLU* parts = curl_url();
    if (!parts) return false;
    bool local = false;
    char* host = nullptr;
    if (curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        local = isLoopbackHost(host);
        // The host string is allocated by curl and belongs to the caller.
        curl_free(host);
    }
    curl_url_cleanup(parts);
    return local;
}

}  // namespace

// ---- set-up -------------------------------------------------------------------------------

CurlTransfer::CurlTransfer(CurlHttp& client, std::uint64_t id, std::string url, net::RequestOptions options,
                           net::Listener listener, Lifetime::Watch owner)
    : m_client(&client),
      m_loop(client.m_loop),
      m_id(id),
      m_url(std::move(url)),
      m_options(std::move(options)),
      m_listener(std::move(listener)),
      m_owner(owner),
      m_local(isLoopbackUrl(m_url)) {}

// The header list is freed after the handle, because the handle keeps a pointer to it and takes no
// copy.
CurlTransfer::~CurlTransfer() {
    discard();
    if (m_easy) curl_easy_cleanup(m_easy);
    if (m_headerList) curl_slist_free_all(m_headerList);
}

// Each failure on the way goes through failBeforeStart(), so finish() can report it even with no
// easy handle. The download file is opened first; if the handle then cannot be made, discard()
// still removes that file.
bool CurlTransfer::prepare() {
    if (m_url.empty()) {
        failBeforeStart(net::NetError::invalidRequest, "empty URL");
        return false;
    }
    if (m_options.download && !openDownload()) return false;
    m_easy = curl_easy_init();
    if (!m_easy) {
        failBeforeStart(net::NetError::transferFailed, "cannot create a transfer");
        return false;
    }
    curl_easy_setopt(m_easy, CURLOPT_URL, m_url.c_str());
    // The handle keeps raw pointers to this object here, in the error buffer and in both
    // callbacks, so the transfer must stay at one address and outlive the handle's use.
    curl_easy_setopt(m_easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(m_easy, CURLOPT_ERRORBUFFER, m_errorText);
    // Keeps curl from using signals for its timeouts, which would act on the whole process.
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Certificates and host names are checked (libcurl's default, stated so that it stays so),
    // and a request begun over HTTPS never follows a redirect to plain HTTP.
    curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(m_easy, CURLOPT_REDIR_PROTOCOLS_STR,
                     curl_strnequal(m_url.c_str(), "https://", 8) ? "https" : "http,https");
    // Past ten redirects curl gives up, and errorOf() reports transferFailed.
    curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, m_options.followRedirects ? 1L : 0L);
    curl_easy_setopt(m_easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
    curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_BUFFERSIZE, 128L * 1024);
    // A timeout of zero or less is not passed on, which leaves curl's own default in force.
    if (m_options.timeoutMs > 0) curl_easy_setopt(m_easy, CURLOPT_TIMEOUT_MS, static_cast<long>(m_options.timeoutMs));
    if (m_options.connectTimeoutMs > 0)
        curl_easy_setopt(m_easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_options.connectTimeoutMs));
    // Stalled means slower than 1 byte per second for the whole period. Curl counts that period in
    // whole seconds, so it is rounded up: 1500 ms becomes 2 s, and 200 ms becomes 1 s rather than
    // 0, which would switch the check off.
    if (m_options.stallTimeoutMs > 0) {
        curl_easy_setopt(m_easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(m_easy, CURLOPT_LOW_SPEED_TIME,
                         static_cast<long>(std::ceil(m_options.stallTimeoutMs / 1000.0)));
    }
    // curl refuses a reply whose announced length passes the cap; onBody counts the rest.
    if (m_options.maxBodyBytes > 0)
        curl_easy_setopt(m_easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_options.maxBodyBytes));
    setMethodAndBody();
    setHeaders();
    return true;
}

// GET needs no option, being curl's default, and POST follows from setting the post fields. PUT
// and DELETE replace the method's name on top of that. POST and PUT send a body even when it is
// empty; DELETE sends one only when there is something in it.
void CurlTransfer::setMethodAndBody() {
    const bool sendsBody = m_options.method == net::Method::post || m_options.method == net::Method::put ||
                           (m_options.method == net::Method::del && !m_options.body.empty());
    if (m_options.method == net::Method::head) curl_easy_setopt(m_easy, CURLOPT_NOBODY, 1L);
    if (m_options.method == net::Method::put || m_options.method == net::Method::del)
        curl_easy_setopt(m_easy, CURLOPT_CUSTOMREQUEST, net::toString(m_options.method));
    if (sendsBody) {
        // The explicit size lets a body with zero bytes in it go out whole. Curl does not copy the
        // data, so m_options.body must stay unchanged until the transfer is over.
        curl_easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_options.body.size()));
        curl_easy_setopt(m_easy, CURLOPT_POSTFIELDS, m_options.body.data());
    }
}

void CurlTransfer::setHeaders() {
    bool hasExpect = false;
    for (const auto& [name, value] : m_options.headers) {
        // Header names are compared without regard to case, so a caller's own "expect" also keeps
        // the default below from being added.
        hasExpect = hasExpect || curl_strequal(name.c_str(), "Expect");
        // "Name;" is how an empty value is sent; "Name:" would remove the header.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        m_headerList = curl_slist_append(m_headerList, line.c_str());
    }
    // No "100-continue" round trip before a large body: our servers answer at once.
    if (!hasExpect) m_headerList = curl_slist_append(m_headerList, "Expect:");
    curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headerList);
}

// Leaves m_result at CURLE_OK, since curl never ran; m_startError is what marks the failure, and
// finish() therefore looks at it first.
void CurlTransfer::failBeforeStart(net::NetError error, std::string message) {
    m_startError = std::make_pair(error, std::move(message));
    m_done = true;
}

// Does nothing once the client has detached the transfer, so a handle kept after the end can still
// be cancelled.
void CurlTransfer::cancel() {
    if (m_client) m_client->cancelTransfer(m_id);
}

// Only records the outcome; the event is built later, by finish().
void CurlTransfer::markDone(CURLcode result) {
    m_result = result;
    m_done = true;
}

// ---- curl callbacks -----------------------------------------------------------------------

std::size_t CurlTransfer::onBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& t = *static_cast<CurlTransfer*>(self);
    // The cap is tested before anything is stored. With a cap of 1000 and 900 bytes received, a
    // piece of 100 is taken, but one of 200 is refused whole and m_received stays at 900.
    const std::size_t bytes = size * count;
    if (t.m_options.maxBodyBytes > 0 &&
        static_cast<std::uint64_t>(t.m_received) + bytes > static_cast<std::uint64_t>(t.m_options.maxBodyBytes)) {
        t.m_tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    if (t.m_file) {
        // A short write, as on a full disk, sets a flag so that finish() can name the file in its
        // message instead of passing on curl's general text.
        if (std::fwrite(data, 1, bytes, t.m_file) != bytes) {
            t.m_fileFailed = true;
            return 0;  // curl ends the transfer with a write error
        }
    } else {
        t.m_body.append(data, bytes);
    }
    t.m_received += static_cast<std::int64_t>(bytes);
    return bytes;
}

std::size_t CurlTransfer::onHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& t = *static_cast<CurlTransfer*>(self);
    // Curl hands over one header line at a time, with its line end and no terminating zero. The
    // blank line that closes the headers has no colon and is passed over.
    const std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        t.m_headers.clear();  // a new reply (after a redirect or an interim 1xx) starts over
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        t.m_headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
    }
    // Any other count would make curl abort the transfer.
    return size * count;
}

// ---- progress and the ended event ----------------------------------------------------------

std::int64_t CurlTransfer::estimatedBytes() const {
    curl_off_t length = -1;
    if (m_easy) curl_easy_getinfo(m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return length < 0 ? -1 : static_cast<std::int64_t>(length);
}

// Fills in what progress and ended events share. It also works without an easy handle: status is
// then 0 and the estimate -1.
net::HttpEvent CurlTransfer::baseEvent(net::Phase phase) const {
    net::HttpEvent event;
    event.phase = phase;
    event.url = m_url;
    long status = 0;
    if (m_easy) curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
    event.status = static_cast<int>(status);
    event.headers = m_headers;
    event.bytesTransferred = m_received;
    event.bytesEstimated = estimatedBytes();
    return event;
}

// The reported values start at -1 and -2, which no real state matches, so the first check is due
// even with 0 bytes received and an unknown length of -1. After takeProgress() it is due again
// only when one of the two changes.
bool CurlTransfer::progressDue() const {
    if (!m_options.progress && !m_options.download) return false;
    if (m_startError) return false;
    return m_received != m_reportedBytes || estimatedBytes() != m_reportedEstimate;
}

net::HttpEvent CurlTransfer::takeProgress() {
    net::HttpEvent event = baseEvent(net::Phase::progress);
    m_reportedBytes = event.bytesTransferred;
    m_reportedEstimate = event.bytesEstimated;
    return event;
}

// Call this once, after the transfer is done: it moves the body out and closes the download file.
// The causes are tested from the most specific to the most general, as a refused body or a failed
// write also leaves an error in m_result.
net::HttpEvent CurlTransfer::finish() {
    net::HttpEvent event = baseEvent(net::Phase::ended);
    if (m_startError) {
        event.error = m_startError->first;
        event.errorMessage = m_startError->second;
    } else if (m_tooLarge || m_result == CURLE_FILESIZE_EXCEEDED) {
        event.error = net::NetError::tooLarge;
        event.errorMessage = "the reply's body passed " + std::to_string(m_options.maxBodyBytes) + " bytes";
    } else if (m_result != CURLE_OK) {
        event.error = m_fileFailed ? net::NetError::fileError : errorOf(m_result);
        // A reply in no HTTP at all is an "unsupported protocol" to curl as well; a request that
        // reached a server was sent, so it failed in transfer rather than being refused.
        if (event.error == net::NetError::invalidRequest && reachedServer())
            event.error = net::NetError::transferFailed;
        event.errorMessage = m_fileFailed ? "cannot write " + m_tempPath.string()
                                          : (m_errorText[0] ? m_errorText : curl_easy_strerror(m_result));
    }
    // Putting the file in place can itself fail and set the error, so the clean-up test has to
    // come after it.
    if (m_options.download && !event.isError()) putDownloadInPlace(event);
    if (event.isError()) discard();
    if (!m_options.download && !event.isError()) event.response = std::move(m_body);
    return event;
}

// Curl gives an empty address when no connection was made.
bool CurlTransfer::reachedServer() const {
    char* address = nullptr;
    return m_easy && curl_easy_getinfo(m_easy, CURLINFO_PRIMARY_IP, &address) == CURLE_OK && address && *address;
}

// The owner is checked at the moment of delivery, as it may have died since the request was made.
void CurlTransfer::notify(const net::HttpEvent& event) {
    if (!m_owner.alive() || !m_listener) return;
    m_loop.guard([&] { m_listener(event); });
}

// ---- download files -----------------------------------------------------------------------

bool CurlTransfer::openDownload() {
    const net::DownloadTarget& target = *m_options.download;
    if (!net::isPlainFileName(target.filename)) {
        failBeforeStart(net::NetError::invalidRequest, "not a plain file name: \"" + target.filename + "\"");
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(target.directory, ec)) {
        failBeforeStart(net::NetError::fileError, "no such directory: " + target.directory.string());
        return false;
    }
    // The name is unpredictable and the file is made anew (exclusive create, no link followed),
    // so a link planted in the folder under a temporary's name can never redirect the body.
    std::string base = target.filename.substr(0, kMaxTempBase);
    // For "a.zip" this gives ".a.zip.part-XXXXXX"; with the longest base it is 1 + 200 + 12 = 213
    // bytes. The temporary lies in the target's own folder, so the final rename stays within one
    // directory.
    std::string pattern = (target.directory / ("." + base + ".part-XXXXXX")).string();
    // mkostemp writes the real name over the X's, so from here on pattern holds the path of the
    // file made.
    const int fd = ::mkostemp(pattern.data(), O_NOFOLLOW | O_CLOEXEC);
    m_file = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (!m_file) {
        // fdopen takes over the descriptor only when it succeeds; otherwise both descriptor and
        // file are still ours to clear away, as m_tempPath is not set yet.
        if (fd >= 0) {
            ::close(fd);
            ::unlink(pattern.c_str());
        }
        failBeforeStart(net::NetError::fileError, "cannot create a download file in " + target.directory.string());
        return false;
    }
    m_tempPath = pattern;
    return true;
}

void CurlTransfer::putDownloadInPlace(net::HttpEvent& event) {
    // Closing writes out what is still buffered and can fail, so it comes before the rename: an
    // incomplete file must not take the final name. The pointer is cleared first, because the
    // stream is gone even when fclose fails.
    const bool closed = std::fclose(std::exchange(m_file, nullptr)) == 0;
    const auto finalPath = m_options.download->directory / m_options.download->filename;
    std::error_code ec;
    if (closed) std::filesystem::rename(m_tempPath, finalPath, ec);
    // m_tempPath is kept on failure, so that the discard() in finish() removes the file.
    if (!closed || ec) {
        event.error = net::NetError::fileError;
        event.errorMessage =
            "cannot put the download in place at " + finalPath.string() + (ec ? ": " + ec.message() : std::string());
        return;
    }
    m_tempPath.clear();
    event.file = finalPath;
}

// May be called repeatedly: it clears what it has released, and after a successful download it
// finds nothing left to do.
void CurlTransfer::discard() {
    if (m_file) std::fclose(std::exchange(m_file, nullptr));
    if (!m_tempPath.empty()) {
        std::error_code ec;
        std::filesystem::remove(m_tempPath, ec);
        m_tempPath.clear();
    }
}

}  // namespace engine::sdl
