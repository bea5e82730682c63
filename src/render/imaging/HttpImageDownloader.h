#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Cancellation.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Task.h"
#include "storage/io/Stream.h"

namespace Ostrel::Rendering {

// An HTTP request that ended without the picture: a status outside 2xx (StatusCode), or a transfer that
// failed, timed out or grew too large (StatusCode 0). Messages name the address without its query.
class HttpRequestException : public Exception {
public:
    HttpRequestException(const std::string& message, int statusCode) : Exception(message), m_statusCode(statusCode) {}
    int StatusCode() const { return m_statusCode; }

private:
    int m_statusCode;
};

struct HttpDownloadOptions {
    std::chrono::milliseconds ConnectTimeout{10000};
    // For the whole of one attempt, body included.
    std::chrono::milliseconds Timeout{30000};
    // Further attempts after a failure that may pass (no connection, time-out, cut-off transfer, 408, 429,
    // 5xx); other statuses (404 among them) are final.
    int Retries = 2;
    // Before the first retry; doubled before each further one.
    std::chrono::milliseconds RetryDelay{500};
    // Larger bodies are refused: from the declared length before the body is read, else once the bytes
    // received pass it.
    std::int64_t MaxBytes = std::int64_t(32) << 20;
};

// Downloads of pictures for the interface (avatars, logos, previews) over libcurl: http and https only,
// also across redirects (at most 5), each attempt bounded by the time-outs, so no download waits for ever.
class HttpImageDownloader {
public:
    HttpImageDownloader() = delete;

    using DownloadFunction = std::function<Task<std::unique_ptr<Storage::Stream>>(const std::string& url)>;

    // The body of a successful GET as a seekable stream at its start; HttpRequestException otherwise
    // (OperationCanceledException when cancellation stops it). The transfer runs on the shared worker pool.
    static Task<std::unique_ptr<Storage::Stream>> DownloadAsync(std::string url, HttpDownloadOptions options = {},
                                                                CancellationToken cancellation = {});
    // A download function for the image loaders with these options.
    static DownloadFunction Function(HttpDownloadOptions options = {});

    // The address as logs may show it: without user information, query and fragment.
    static std::string UrlForLog(std::string_view url);
};

} // namespace Ostrel::Rendering
