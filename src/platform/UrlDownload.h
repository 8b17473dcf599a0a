#pragma once
// Download of a web address to a file with status callbacks, in the manner of the URL download
// service the program was designed around: the call blocks its caller and serves the event loop
// (input included) while it runs, reports the start with a binding that can abort the transfer,
// progress, and the end with a result code. Only web addresses (platform/WebAddress.h) are
// fetched. The file is replaced only when the whole body of a 2xx reply has arrived (the rule of
// platform::replyFault), so a cancelled or failed transfer leaves what was there before; a file
// that may not be saved (a link, platform/SaveTarget.h) fails the transfer before anything is asked
// of the server, and the first write that fails ends the transfer at once. Once the program's end
// is requested, the transfer is aborted and the call returns.

#include <QByteArray>
#include <QString>
#include <cstdint>


namespace platform {

class HttpTransfer;

// Result codes (their documented values).
namespace urlmon {
inline constexpr int32_t S_OK = 0;
inline constexpr int32_t E_ABORT = int32_t(0x80004004u);
inline constexpr int32_t INET_E_INVALID_URL = int32_t(0x800C0002u);
inline constexpr int32_t INET_E_CANNOT_CONNECT = int32_t(0x800C0004u);
inline constexpr int32_t INET_E_RESOURCE_NOT_FOUND = int32_t(0x800C0005u);
inline constexpr int32_t INET_E_OBJECT_NOT_FOUND = int32_t(0x800C0006u);
inline constexpr int32_t INET_E_DOWNLOAD_FAILURE = int32_t(0x800C0008u);
inline constexpr int32_t INET_E_AUTHENTICATION_REQUIRED = int32_t(0x800C0009u);
inline constexpr int32_t INET_E_CONNECTION_TIMEOUT = int32_t(0x800C000Bu);
inline constexpr int32_t INET_E_UNKNOWN_PROTOCOL = int32_t(0x800C000Du);
inline constexpr int32_t INET_E_SECURITY_PROBLEM = int32_t(0x800C000Eu);
inline constexpr int32_t INET_E_REDIRECT_FAILED = int32_t(0x800C0014u);

// Progress status codes.
inline constexpr uint32_t BINDSTATUS_CONNECTING = 2;
inline constexpr uint32_t BINDSTATUS_DOWNLOADINGDATA = 5;
inline constexpr uint32_t BINDSTATUS_ENDDOWNLOADDATA = 6;
} // namespace urlmon

class BindStatusCallback;

// The running transfer, valid from OnStartBinding to OnStopBinding.
class UrlBinding {
public:
    // Asks the transfer to stop; false when it has already ended or was aborted before.
    bool Abort();
    bool wasAborted() const { return m_aborted; }

private:
    friend int32_t urlDownloadToFile(const QString &, const QString &, BindStatusCallback &, const QByteArray &, int);
    HttpTransfer *m_transfer = nullptr; // while the transfer runs
    bool m_aborted = false;
    bool m_ended = false;
};

// The status callbacks. This service makes GetBindInfo, OnStartBinding, GetPriority, OnProgress
// and OnStopBinding calls, in that order; the others complete the interface. OnFileFailure is this
// service's own: just before an OnStopBinding with INET_E_DOWNLOAD_FAILURE that the file caused
// (a name that may not be saved, a file that cannot be opened, written or put in place), it says
// why, for the log.
class BindStatusCallback {
public:
    virtual ~BindStatusCallback() = default;
    virtual void OnStartBinding(UrlBinding *binding) = 0;
    virtual int32_t GetPriority() = 0;
    virtual void OnLowResource() = 0;
    virtual void OnProgress(uint32_t ulProgress, uint32_t ulProgressMax, uint32_t ulStatusCode, const QString &szStatusText) = 0;
    virtual void OnStopBinding(int32_t hresult, const QString &szError) = 0;
    virtual void GetBindInfo() = 0;
    virtual void OnDataAvailable() = 0;
    virtual void OnObjectAvailable() = 0;
    virtual void OnFileFailure(const QString & /*reason*/) {}
};

// Downloads the address into the file; returns when the transfer has ended, with the code that
// OnStopBinding received (S_OK on success).
int32_t urlDownloadToFile(const QString &address, const QString &file, BindStatusCallback &callback,
                          const QByteArray &userAgent, int transferTimeoutMs = 30000);

} // namespace platform
