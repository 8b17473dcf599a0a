#pragma once
// The status callbacks of a download nobody watches (platform/UrlDownload.h); a test overrides the
// few it looks at.

#include "platform/UrlDownload.h"

struct QuietCallback : platform::BindStatusCallback {
    void OnStartBinding(platform::UrlBinding *) override {}
    int32_t GetPriority() override { return 0; }
    void OnLowResource() override {}
    void OnProgress(uint32_t, uint32_t, uint32_t, const QString &) override {}
    void OnStopBinding(int32_t, const QString &) override {}
    void GetBindInfo() override {}
    void OnDataAvailable() override {}
    void OnObjectAvailable() override {}
};
