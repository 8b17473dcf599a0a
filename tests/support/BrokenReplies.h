#pragma once
// Replies that cannot be whole although all their bytes reach the client and the server then
// closes the connection in good order: a chunked body cut off before its last chunk (at many
// points, sent at once or dripped), a chunk-size line that is no size, a chunk longer than its
// size, a compressed body cut short in each framing, a whole compressed body (never asked for),
// also with its Content-Encoding folded onto a line of its own, bodies compressed as a transfer
// coding (gzip and deflate, chunked or ended by the close, whole or cut short); and, for contrast,
// the whole forms of the chunked reply and of one marked "identity". One table for every transfer
// that takes a reply (the page fetch, the picture download, the download window), served by
// FixtureHttpServer's raw replies.
//
//     for (const BrokenReply &c : brokenReplies()) {
//         SCOPED_TRACE(c.name);
//         server.route("/x", c.response);
//         ... c.whole ? the transfer keeps c.body : the transfer fails
//     }

#include "FixtureHttpServer.h"

#include <QByteArray>
#include <string>
#include <vector>

struct BrokenReply {
    std::string name;
    FixtureResponse response;
    bool whole = false; // a whole reply, for contrast
    QByteArray body;    // a whole reply's body as the program keeps it
    QByteArray coding;  // the coding a reply framed whole is refused for (the page's log line names
                        // it); empty when none is
};

// The body every reply of the table carries (or carries part of): 100,000 bytes of text lines of
// pseudo-random words, the same on every run.
QByteArray brokenReplyBody();

// The body compressed with gzip, and with deflate (zlib's format, as the "deflate" coding is).
QByteArray gzipped(const QByteArray &bytes);
QByteArray deflated(const QByteArray &bytes);

// The table. The chunked body goes in chunks of 4 KiB; its cuts are a fixed set of seeded random
// offsets before the last chunk, and the cuts right after a chunk's data, between chunks, inside
// a chunk-size line and just before the last chunk; a cut sent at once comes three times in a row.
std::vector<BrokenReply> brokenReplies();
