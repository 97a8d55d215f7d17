#pragma once
// One request of CurlHttp: its easy handle, what it sends, what it has received so far, and
// its download file. Private to CurlHttp.cpp.

#include <curl/curl.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/net/HttpClient.hpp"

namespace engine {
class Loop;
}

namespace engine::sdl {

class CurlHttp;

class CurlTransfer final : public net::RequestHandle::Control {
public:
    CurlTransfer(CurlHttp& client, std::uint64_t id, std::string url, net::RequestOptions options,
                 net::Listener listener, Lifetime::Watch owner);
    ~CurlTransfer() override;
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Sets up the easy handle and opens the download file. False when the request cannot
    // start; the reason is then kept for the ended event.
    bool prepare();

    void cancel() override;
    bool active() const override { return m_client != nullptr; }
    // The client forgets the transfer (ended, cancelled, or the client is going away).
    void detach() { m_client = nullptr; }

    std::uint64_t id() const { return m_id; }
    CURL* easy() const { return m_easy; }
    bool inMulti() const { return m_inMulti; }
    void setInMulti(bool in) { m_inMulti = in; }
    bool done() const { return m_done; }
    // The transfer never reached the network; its ended event is posted on the loop.
    bool endsByPost() const { return m_endsByPost; }
    void setEndsByPost() { m_endsByPost = true; }
    void markDone(CURLcode result);
    bool ownerAlive() const { return m_owner.alive(); }
    // The URL names a loopback host (127.0.0.0/8, localhost, [::1]): a server on this machine.
    bool local() const { return m_local; }
    // Lockstep (CurlHttp::finishLocal): a held local transfer reports nothing until released.
    bool released() const { return m_released; }
    void release() { m_released = true; }

    // A progress event when this transfer reports progress and anything changed since the
    // last one; it then counts as reported.
    bool progressDue() const;
    net::HttpEvent takeProgress();
    // The ended event; puts a download's file in place, or removes its temporary file.
    net::HttpEvent finish();
    // Removes the temporary download file (cancel).
    void discard();
    // Calls the listener through the loop's guard, unless the owner died.
    void notify(const net::HttpEvent& event);

private:
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);
    bool openDownload();
    void setMethodAndBody();
    void setHeaders();
    net::HttpEvent baseEvent(net::Phase phase) const;
    std::int64_t estimatedBytes() const;
    // Whether a connection to a server was made (its address is known).
    bool reachedServer() const;
    void failBeforeStart(net::NetError error, std::string message);
    void putDownloadInPlace(net::HttpEvent& event);

    CurlHttp* m_client;
    Loop& m_loop;
    std::uint64_t m_id;
    std::string m_url;
    net::RequestOptions m_options;
    net::Listener m_listener;
    Lifetime::Watch m_owner;

    CURL* m_easy = nullptr;
    curl_slist* m_headerList = nullptr;
    char m_errorText[CURL_ERROR_SIZE] = {};
    bool m_inMulti = false;
    bool m_done = false;
    bool m_endsByPost = false;
    bool m_local = false;
    bool m_released = false;
    CURLcode m_result = CURLE_OK;
    std::optional<std::pair<net::NetError, std::string>> m_startError;

    std::string m_body;
    net::Headers m_headers;
    std::int64_t m_received = 0;
    std::int64_t m_reportedBytes = -1;
    std::int64_t m_reportedEstimate = -2;

    std::FILE* m_file = nullptr;
    std::filesystem::path m_tempPath;
    bool m_fileFailed = false;
    bool m_tooLarge = false;  // the body passed the request's maxBodyBytes
};

}  // namespace engine::sdl
