#pragma once
// Exact comparison of a drawn image with a reference PNG in tests/golden.
//
// On a mismatch the actual image and a difference image (changed pixels red on a dimmed copy)
// are written to the build folder's test output. With TP_UPDATE_GOLDEN=1 in the environment the
// reference is written from the actual image instead, and the comparison passes.

#include <QImage>
#include <QString>

namespace testsupport {

// Empty when the image equals the reference; otherwise what differs and where the images went.
QString compareWithGolden(const QImage &actual, const QString &name);

} // namespace testsupport
