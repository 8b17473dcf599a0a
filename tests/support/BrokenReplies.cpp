#include "BrokenReplies.h"

#include <random>
#include <zlib.h>

namespace {

const QByteArray kChunkedHead = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nTransfer-Encoding: chunked\r\n\r\n";
constexpr qsizetype kChunkBytes = 4096;
constexpr int kRandomCuts = 32;
constexpr int kTimesAtOnce = 3;

// Where the pieces of a chunked body lie in its stream (the bytes after the head).
struct Chunk {
    qsizetype sizeLineAt; // the chunk-size line
    qsizetype dataAt;     // the first byte of the chunk's data
    qsizetype dataEnd;    // just past its data, where its CR LF starts
};

struct ChunkedStream {
    QByteArray bytes;
    std::vector<Chunk> chunks; // the data chunks, without the last (empty) chunk
    qsizetype lastChunkAt = 0; // the last chunk, "0\r\n\r\n"
};

ChunkedStream chunkedStream(const QByteArray &body)
{
    ChunkedStream s;
    for (qsizetype at = 0; at < body.size(); at += kChunkBytes) {
        const QByteArray data = body.mid(at, kChunkBytes);
        Chunk c;
        c.sizeLineAt = s.bytes.size();
        s.bytes += QByteArray::number(data.size(), 16) + "\r\n";
        c.dataAt = s.bytes.size();
        s.bytes += data;
        c.dataEnd = s.bytes.size();
        s.bytes += "\r\n";
        s.chunks.push_back(c);
    }
    s.lastChunkAt = s.bytes.size();
    s.bytes += "0\r\n\r\n";
    return s;
}

enum class Delivery { AtOnce, Dripped };

// The reply as the server sends it: every byte at once, or in pieces that fall across the chunks'
// bounds, a millisecond apart; then the connection closes.
FixtureResponse sent(const QByteArray &reply, Delivery delivery)
{
    FixtureResponse r = FixtureResponse::rawReply(reply);
    if (delivery == Delivery::Dripped) {
        r.dripBytes = 2900;
        r.dripIntervalMs = 1;
    }
    return r;
}

BrokenReply cannotBeWhole(const std::string &name, const FixtureResponse &response) { return {name, response, false, QByteArray(), QByteArray()}; }

std::string deliveryName(Delivery delivery) { return delivery == Delivery::AtOnce ? ", sent at once" : ", dripped"; }

// A reply that cannot be whole, refused for its coding when one is named.
void addBothWays(std::vector<BrokenReply> &table, const std::string &name, const QByteArray &reply, const QByteArray &coding = QByteArray())
{
    for (const Delivery d : {Delivery::AtOnce, Delivery::Dripped})
        table.push_back({name + deliveryName(d), sent(reply, d), false, QByteArray(), coding});
}

// A whole reply, kept as body.
void addWholeBothWays(std::vector<BrokenReply> &table, const std::string &name, const QByteArray &reply, const QByteArray &body)
{
    for (const Delivery d : {Delivery::AtOnce, Delivery::Dripped})
        table.push_back({name + deliveryName(d), sent(reply, d), true, body, QByteArray()});
}

} // namespace

QByteArray brokenReplyBody()
{
    std::mt19937 words(20240611);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::uniform_int_distribution<int> wordLength(1, 9);
    QByteArray b;
    b.reserve(100000 + 80);
    qsizetype lineStart = 0;
    while (b.size() < 100000) {
        for (int n = wordLength(words); n > 0; --n)
            b += char(letter(words));
        if (b.size() - lineStart > 70) {
            b += "\r\n";
            lineStart = b.size();
        } else {
            b += ' ';
        }
    }
    b.truncate(100000);
    return b;
}

namespace {
// The bytes compressed with zlib's deflate, in the wrapper the window bits ask for.
QByteArray compressed(const QByteArray &bytes, int windowBits)
{
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();
    QByteArray out(qsizetype(deflateBound(&z, uLong(bytes.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    const int done = deflate(&z, Z_FINISH);
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return done == Z_STREAM_END ? out : QByteArray();
}
} // namespace

// 16 over the window bits: a gzip header and trailer around the deflate stream.
QByteArray gzipped(const QByteArray &bytes) { return compressed(bytes, 15 + 16); }

QByteArray deflated(const QByteArray &bytes) { return compressed(bytes, 15); }

std::vector<BrokenReply> brokenReplies()
{
    const QByteArray body = brokenReplyBody();
    const ChunkedStream stream = chunkedStream(body);
    std::vector<BrokenReply> table;

    // A chunked body cut off before its last chunk. Whether a transport sees a cut for what it is
    // may hang on when the close reaches it and on what the connection before did: a cut sent at
    // once is asked for several times in a row.
    auto cut = [&](const std::string &where, qsizetype at) {
        const std::string name = "chunked, cut " + where;
        const QByteArray reply = kChunkedHead + stream.bytes.left(at);
        for (int time = 1; time <= kTimesAtOnce; ++time)
            table.push_back(cannotBeWhole(name + deliveryName(Delivery::AtOnce) + " (" + std::to_string(time) + ")", sent(reply, Delivery::AtOnce)));
        table.push_back(cannotBeWhole(name + deliveryName(Delivery::Dripped), sent(reply, Delivery::Dripped)));
    };
    const Chunk &third = stream.chunks[2];
    cut("after the head", 0);
    cut("right after a chunk's data", third.dataEnd);
    cut("between a chunk's data and its LF", third.dataEnd + 1);
    cut("between two chunks", stream.chunks[3].sizeLineAt);
    cut("just before the last chunk", stream.lastChunkAt);
    // A cut inside a chunk-size line may keep a transport waiting for the rest of the line until
    // its transfer timeout: these two go out once, at once.
    table.push_back(cannotBeWhole("chunked, cut inside a chunk-size line, sent at once",
                                  sent(kChunkedHead + stream.bytes.left(stream.chunks[3].sizeLineAt + 2), Delivery::AtOnce)));
    table.push_back(cannotBeWhole("chunked, cut between a chunk size's CR and LF, sent at once",
                                  sent(kChunkedHead + stream.bytes.left(stream.chunks[3].dataAt - 1), Delivery::AtOnce)));
    std::mt19937 cuts(0x7ab01a);
    std::uniform_int_distribution<qsizetype> anywhere(1, stream.lastChunkAt - 1);
    for (int i = 0; i < kRandomCuts; ++i) {
        const qsizetype at = anywhere(cuts);
        cut("at byte " + std::to_string(at), at);
    }

    // Chunk sizes that are no size (the rest of the body follows them as it would follow a good
    // size), and a chunk longer than its size.
    const QByteArray rest = stream.bytes.mid(stream.chunks[1].sizeLineAt);
    table.push_back(cannotBeWhole("chunked, chunk size zz after a whole chunk",
                                  sent(kChunkedHead + stream.bytes.left(stream.chunks[1].sizeLineAt) + "zz\r\n" + rest, Delivery::AtOnce)));
    table.push_back(cannotBeWhole("chunked, a first chunk size written 0x10",
                                  sent(kChunkedHead + "0x10\r\n" + body.left(16) + "\r\n" + chunkedStream(body.mid(16)).bytes, Delivery::AtOnce)));
    table.push_back(cannotBeWhole("chunked, a chunk of 1,000 bytes that goes on for 100,000",
                                  sent(kChunkedHead + "3e8\r\n" + body + "\r\n0\r\n\r\n", Delivery::AtOnce)));

    // A compressed body cut at half, in every framing: a Content-Length of the whole compressed
    // body; no Content-Length, the close ending it; a Content-Length of just the bytes sent; a
    // chunked stream that ends properly. Only the first is a broken frame: the others are whole
    // HTTP replies whose gzip stream stops short.
    const QByteArray packed = gzipped(body);
    const QByteArray half = packed.left(packed.size() / 2);
    const QByteArray gzipHead = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Encoding: gzip\r\n";
    auto withLength = [](qsizetype n) { return "Content-Length: " + QByteArray::number(n) + "\r\n\r\n"; };
    addBothWays(table, "gzip, cut at half, the whole Content-Length", gzipHead + withLength(packed.size()) + half);
    addBothWays(table, "gzip, cut at half, no Content-Length", gzipHead + "Connection: close\r\n\r\n" + half, "gzip");
    addBothWays(table, "gzip, cut at half, the Content-Length of what was sent", gzipHead + withLength(half.size()) + half, "gzip");
    addBothWays(table, "gzip, cut at half, chunked to its end",
                gzipHead + "Transfer-Encoding: chunked\r\n\r\n" + chunkedStream(half).bytes, "gzip");
    // A whole compressed reply is no page or file either: no compression was asked for, and its
    // bytes are not those of the page.
    addBothWays(table, "gzip, whole", gzipHead + withLength(packed.size()) + packed, "gzip");
    // The same with the header's value on a line of its own, folded under its name.
    addBothWays(table, "gzip, whole, the Content-Encoding folded",
                "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Encoding:\r\n gzip\r\n" + withLength(packed.size()) + packed, "gzip");

    // A body compressed as a transfer coding, whole or cut short: as little the page or file.
    const QByteArray plainHead = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n";
    addBothWays(table, "transfer-coded gzip, chunked, whole",
                plainHead + "Transfer-Encoding: gzip, chunked\r\n\r\n" + chunkedStream(packed).bytes, "gzip");
    addBothWays(table, "transfer-coded deflate, chunked, whole",
                plainHead + "Transfer-Encoding: deflate, chunked\r\n\r\n" + chunkedStream(deflated(body)).bytes, "deflate");
    addBothWays(table, "transfer-coded gzip, the close ending it",
                plainHead + "Transfer-Encoding: gzip\r\nConnection: close\r\n\r\n" + packed, "gzip");
    addBothWays(table, "transfer-coded gzip, cut at half, chunked to its end",
                plainHead + "Transfer-Encoding: gzip, chunked\r\n\r\n" + chunkedStream(half).bytes, "gzip");

    // The whole forms.
    addWholeBothWays(table, "chunked, whole", kChunkedHead + stream.bytes, body);
    // Fields after the last chunk (a trailer) are no part of the reply's header.
    QByteArray withTrailer = kChunkedHead + stream.bytes;
    withTrailer.chop(2);
    withTrailer += "Content-Length: 999999\r\n\r\n";
    addWholeBothWays(table, "chunked with a trailer, whole", withTrailer, body);
    addWholeBothWays(table, "identity coding, whole",
                     "HTTP/1.1 200 OK\r\nContent-Encoding: identity\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body,
                     body);
    return table;
}
