/*
 * Turns the platform URL download's status callbacks into Qt signals, one transfer at a time.
 * StartTheStinkinDownLoad passes the object itself to platform::urlDownloadToFile as the callback
 * and returns only when the transfer has ended. In between, OnStartBinding records the binding,
 * KillOro aborts and clears it, and OnStopBinding clears it at the end. The binding pointer is the
 * shared state: while it is set, a transfer is running, and if KillOro cleared it before the stop
 * callback, the stop is reported as cancelled.
 */
#include "utilities/OrosDL.h"

#include "core/mdlFunctions.h"
#include "runtime/EventLoop.h"

#include <limits>

namespace {

// Maps the result code from the stop callback to a short text for OroDLCrash; any code not listed
// gives "Unknown.".
QString resultText(int32_t code)
{
    switch (uint32_t(code)) {
    case 0x800C0002u: return QStringLiteral("Invalid URL.");
    case 0x800C0003u: return QStringLiteral("No Session.");
    case 0x800C0004u: return QStringLiteral("Cannot Connect");
    case 0x800C0005u: return QStringLiteral("Resource Not Found.");
    case 0x800C0006u: return QStringLiteral("File Not Found.");
    case 0x800C0007u: return QStringLiteral("Data Not Available.");
    case 0x800C0008u: return QStringLiteral("Download Failure.");
    case 0x800C0009u: return QStringLiteral("Authentication Failure.");
    case 0x800C000Au: return QStringLiteral("No Valid Media.");
    case 0x800C000Bu: return QStringLiteral("Connection Timeout.");
    case 0x800C000Cu: return QStringLiteral("Invalid Request.");
    case 0x800C000Du: return QStringLiteral("Unknown Protocol.");
    case 0x800C000Eu: return QStringLiteral("Security Problem.");
    case 0x800C000Fu: return QStringLiteral("Cannot Load Data.");
    case 0x800C0010u: return QStringLiteral("Cannot Instantiate Object.");
    case 0x800C0011u: return QStringLiteral("Default Action.");
    case 0x800C0013u: return QStringLiteral("QueryOption Unknown.");
    case 0x800C0014u: return QStringLiteral("Redirect Failed.");
    case 0x800C0015u: return QStringLiteral("Redirect To Dir.");
    case 0x800C0016u: return QStringLiteral("Cannot Lock Request.");
    case 0x800C0100u: return QStringLiteral("Code Download Declined.");
    case 0x800C0200u: return QStringLiteral("Result Dispatched.");
    case 0x800C0300u: return QStringLiteral("Cannot Replace SFP File.");
    default: return QStringLiteral("Unknown.");
    }
}

// Clamps an unsigned progress count into the signed signal range: 3000000000 becomes 2147483647,
// while 5000 stays 5000.
int32_t asLong(uint32_t n)
{
    return int32_t(std::min<uint32_t>(n, uint32_t(std::numeric_limits<int32_t>::max())));
}

} // namespace

OrosDL::OrosDL(QObject *parent)
    : QObject(parent)
{
}

bool OrosDL::StartTheStinkinDownLoad(const QString &File2DownLoad, const QString &File2Save)
{
    // A binding still held means a transfer of this object is under way, so a second start is
    // refused without calling the platform.
    if (m_binding)
        return false;
    return platform::urlDownloadToFile(File2DownLoad, File2Save, *this, QByteArray(mdlFunctions::UserAgent))
        == platform::urlmon::S_OK;
}

void OrosDL::KillOro()
{
    // With no binding, or when the abort fails, the log gets a note; the cancelled event is raised
    // either way.
    if (!m_binding || !m_binding->Abort())
        emit OroDLDetail(QStringLiteral("File binding error ignored."));
    emit OroDLCancelled();
    // Cleared before the stop callback arrives, so OnStopBinding reports the ending as cancelled.
    m_binding = nullptr;
}

int32_t OrosDL::DeleteOroCache(const QString &Filename)
{
    // Downloads are never cached, so there is no copy to delete.
    Q_UNUSED(Filename);
    // Returns 0 for any name, so the download window logs that no cached copy was found.
    return 0;
}

void OrosDL::OnStartBinding(platform::UrlBinding *binding)
{
    m_binding = binding;
    emit OroDLStart();
}

int32_t OrosDL::GetPriority()
{
    emit OroDLDetail(QStringLiteral("Retrieving file priority..."));
    return 0;
}

void OrosDL::OnLowResource()
{
    emit OroDLDetail(QStringLiteral("Retrieving file resources..."));
}

void OrosDL::OnProgress(uint32_t ulProgress, uint32_t ulProgressMax, uint32_t ulStatusCode, const QString &szStatusText)
{
    Q_UNUSED(ulStatusCode);
    Q_UNUSED(szStatusText);
    // A total of 0 (unknown size) raises no progress event.
    if (ulProgressMax > 0)
        emit OroDLProg(asLong(ulProgress), asLong(ulProgressMax));
    // Runs pending events so the window's Cancel button can act while the download call is still
    // running.
    vb::serveEventLoop();
}

void OrosDL::OnStopBinding(int32_t hresult, const QString &szError)
{
    Q_UNUSED(szError);
    // Success raises OroDLDone; any other result raises OroDLCrash, whose Cancelled flag is true
    // when no binding is held, that is after KillOro or when no start callback came.
    if (hresult == platform::urlmon::S_OK)
        emit OroDLDone();
    else
        emit OroDLCrash(hresult, resultText(hresult), m_binding == nullptr);
    // Cleared so that a later StartTheStinkinDownLoad is accepted.
    m_binding = nullptr;
}

void OrosDL::GetBindInfo()
{
    emit OroDLDetail(QStringLiteral("Retrieving file information..."));
}

void OrosDL::OnDataAvailable()
{
    emit OroDLDetail(QStringLiteral("Retrieving file availability..."));
}

void OrosDL::OnObjectAvailable()
{
    emit OroDLDetail(QStringLiteral("Retrieving file object availability..."));
}

void OrosDL::OnFileFailure(const QString &reason)
{
    emit OroDLFileFailure(reason);
}
