#include "render/imaging/HttpImageDownloader.h"

#include <curl/curl.h>

#include <mutex>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/WorkerPool.h"
#include "storage/io/MemoryStream.h"

namespace Ostrel::Rendering {

namespace {

struct HttpTransfer {
    std::vector<std::uint8_t> body;
    std::int64_t maxBytes = 0;
    bool tooLarge = false;
    CancellationToken cancellation;
};

std::size_t HttpAppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<HttpTransfer*>(user);
    std::size_t length = size * count;
    if (static_cast<std::int64_t>(transfer.body.size() + length) > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    transfer.body.insert(transfer.body.end(), data, data + length);
    return length;
}

int HttpProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<HttpTransfer*>(user)->cancellation.IsCancellationRequested() ? 1 : 0;
}

struct HttpAttempt {
    std::vector<std::uint8_t> body;
    int status = 0;
    bool transient = false;
    std::string error;
};

bool IsTransientStatus(int status) { return status == 408 || status == 429 || status >= 500; }

HttpAttempt HttpGet(const std::string& url, const HttpDownloadOptions& options, const CancellationToken& cancellation) {
    static std::once_flag s_curlInit;
    std::call_once(s_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    HttpAttempt attempt;
    CURL* curl = curl_easy_init();
    if (!curl) {
        attempt.error = "the HTTP client could not start";
        return attempt;
    }
    HttpTransfer transfer;
    transfer.maxBytes = options.MaxBytes;
    transfer.cancellation = cancellation;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.ConnectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.Timeout.count()));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.MaxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpAppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    attempt.status = static_cast<int>(status);
    if (cancellation.IsCancellationRequested()) throw OperationCanceledException();
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        attempt.error = "the picture is larger than " + std::to_string(options.MaxBytes) + " bytes";
        attempt.status = 0;
        return attempt;
    }
    if (result != CURLE_OK) {
        attempt.error = curl_easy_strerror(result);
        attempt.status = 0;
        attempt.transient = result == CURLE_OPERATION_TIMEDOUT || result == CURLE_COULDNT_CONNECT ||
                            result == CURLE_RECV_ERROR || result == CURLE_SEND_ERROR || result == CURLE_GOT_NOTHING ||
                            result == CURLE_PARTIAL_FILE || result == CURLE_COULDNT_RESOLVE_HOST;
        return attempt;
    }
    if (status < 200 || status > 299) {
        attempt.error = "the server answered " + std::to_string(status);
        attempt.transient = IsTransientStatus(attempt.status);
        return attempt;
    }
    attempt.body = std::move(transfer.body);
    return attempt;
}

} // namespace

std::string HttpImageDownloader::UrlForLog(std::string_view url) {
    auto end = url.find_first_of("?#");
    if (end != std::string_view::npos) url = url.substr(0, end);
    std::string text(url);
    // User information ("user:password@") never reaches a log either.
    auto scheme = text.find("://");
    auto authorityStart = scheme == std::string::npos ? 0 : scheme + 3;
    auto authorityEnd = text.find('/', authorityStart);
    auto at = text.rfind('@', authorityEnd == std::string::npos ? std::string::npos : authorityEnd);
    if (at != std::string::npos && at >= authorityStart) text.erase(authorityStart, at + 1 - authorityStart);
    return text;
}

Task<std::unique_ptr<Storage::Stream>> HttpImageDownloader::DownloadAsync(std::string url, HttpDownloadOptions options,
                                                                          CancellationToken cancellation) {
    auto delay = options.RetryDelay;
    for (int attemptNumber = 0;; ++attemptNumber) {
        auto request = RunAsync(WorkerPool::Shared(), [url, options, cancellation] {
            return std::make_shared<HttpAttempt>(HttpGet(url, options, cancellation));
        });
        auto attempt = co_await request;
        if (attempt->error.empty()) {
            std::unique_ptr<Storage::Stream> body = std::make_unique<Storage::MemoryStream>(std::move(attempt->body));
            co_return body;
        }
        if (!attempt->transient || attemptNumber >= options.Retries)
            throw HttpRequestException("Download of " + UrlForLog(url) + " failed: " + attempt->error, attempt->status);
        auto wait = SystemClock::Instance().Delay(delay, cancellation);
        co_await wait;
        delay *= 2;
    }
}

HttpImageDownloader::DownloadFunction HttpImageDownloader::Function(HttpDownloadOptions options) {
    return [options](const std::string& url) { return DownloadAsync(url, options); };
}

} // namespace Ostrel::Rendering
