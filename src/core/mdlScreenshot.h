#pragma once
// The capture module: the whole screen into the selection window, and the one way a screenshot
// is saved (by the rule of Screenshots.h, through the picture saver).

#include <QImage>
#include <QString>
#include <functional>

namespace mdlScreenshot {

// Serves the event loop 51 times (menus and windows just closed repaint first), reads the whole
// screen and makes it the selection window's picture, which loads that window. False, and the
// window is not loaded, when the screen cannot be read or there is no selection window.
bool CaptureScreen();

// Writes a picture to a file in the format of the file's extension (quality 100 for JPEG); false
// and the saver's status text when the file was not written. The picture saver clsGdiPlus is
// installed here by the utilities when they register their windows.
using PictureSaver = std::function<bool(const QImage &picture, const QString &path, QString &status)>;
void setPictureSaver(PictureSaver saver);

// Saves a screenshot by the folder and file-name rule and returns its path. A picture that was
// not written raises the saver's status text, for the caller's procedure to log.
QString SaveScreenshot(const QImage &picture);

} // namespace mdlScreenshot
