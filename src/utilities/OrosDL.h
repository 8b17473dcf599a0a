#pragma once
// OrosDL: downloads one web address to a file and reports the transfer as events: start,
// progress, completion, failure (with the result code and its text) and cancellation. The
// download call returns when the transfer has ended; the events and the download window's Cancel
// button run during it. Some status callbacks report a line for the download window's log; a file
// that could not be saved reports why, for the error log.

#include "platform/UrlDownload.h"

#include <QObject>
#include <QString>
#include <cstdint>

class OrosDL : public QObject, public platform::BindStatusCallback {
    Q_OBJECT

public:
    explicit OrosDL(QObject *parent = nullptr);

    // True when the transfer succeeded; False when it failed, was cancelled, or another transfer
    // of this object is running.
    bool StartTheStinkinDownLoad(const QString &File2DownLoad, const QString &File2Save);
    void KillOro();
    // 1 when a cached copy of the address was found and deleted, 0 otherwise.
    int32_t DeleteOroCache(const QString &Filename);

    // The status callbacks.
    void OnStartBinding(platform::UrlBinding *binding) override;
    int32_t GetPriority() override;
    void OnLowResource() override;
    void OnProgress(uint32_t ulProgress, uint32_t ulProgressMax, uint32_t ulStatusCode, const QString &szStatusText) override;
    void OnStopBinding(int32_t hresult, const QString &szError) override;
    void GetBindInfo() override;
    void OnDataAvailable() override;
    void OnObjectAvailable() override;
    void OnFileFailure(const QString &reason) override;

signals:
    void OroDLStart();
    void OroDLDone();
    void OroDLCrash(int32_t ErrNumber, const QString &ErrText, bool Cancelled);
    void OroDLCancelled();
    void OroDLProg(int32_t BytesRead, int32_t BytesTotal);
    // A status line for the download window's log (the window adds the line end).
    void OroDLDetail(const QString &line);
    // Why the file could not be saved (a refused name, a failed write), for the error log; an
    // OroDLCrash with "Download Failure." follows.
    void OroDLFileFailure(const QString &reason);

private:
    platform::UrlBinding *m_binding = nullptr;
};
