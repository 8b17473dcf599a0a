/*
 * Keeps a fixed table of game worlds, one comma-separated row per world number, and copies it into
 * the Worlds array. GetWorldData returns a world's raw row. PrepareData splits each row and fills
 * the prefix, country, location and type of that world's WorldInfo. Worlds holds nothing from the
 * table until PrepareData has run, and the main window's load runs it as its first step. Rows
 * reading "unknown" still fill all four fields, each with that word.
 */
#include "core/mdlRuneScape.h"

#include "runtime/EventLoop.h"
#include "runtime/VbError.h"

#include <QStringList>

namespace mdlRuneScape {

namespace {

// One row per world: prefix, country, location, type. A prefix is the location's letters and
// the world's place among that location's worlds.
constexpr std::array<const char *, kMaxWorld + 1> kWorldRows = {
    "", // 0: no world
    "uswa1,us,US West 1,Free", // 1
    "uswa2,us,US West 1,Members", // 2
    "uscb1,us,US Central 2,Free", // 3
    "uswb1,us,US West 2,Free", // 4
    "uswb2,us,US West 2,Free", // 5
    "uscb2,us,US Central 2,Members", // 6
    "uswc1,us,US West 3,Free", // 7
    "uswc2,us,US West 3,Free", // 8
    "uswc3,us,US West 3,Members", // 9
    "nlb1,nl,Netherlands 2,Free", // 10
    "ukb1,uk,UK 2,Free", // 11
    "ukb2,uk,UK 2,Members", // 12
    "uswe1,us,US West 5,Free", // 13
    "uswe2,us,US West 5,Free", // 14
    "uka1,uk,UK 1,Free", // 15
    "uka2,uk,UK 1,Free", // 16
    "cae1,ca,Canada East,Free", // 17
    "cae2,ca,Canada East,Members", // 18
    "uswe3,us,US West 5,Free", // 19
    "uswe4,us,US West 5,Free", // 20
    "uswe5,us,US West 5,Free", // 21
    "uswe6,us,US West 5,Members", // 22
    "uka3,uk,UK 1,Members", // 23
    "uka4,uk,UK 1,Members", // 24
    "nlb2,nl,Netherlands 2,Free", // 25
    "uswa3,us,US West 1,Members", // 26
    "uswe7,us,US West 5,Members", // 27
    "uswe8,us,US West 5,Members", // 28
    "uswa4,us,US West 1,Free", // 29
    "uswb3,us,US West 2,Free", // 30
    "uswb4,us,US West 2,Members", // 31
    "uswa5,us,US West 1,Free", // 32
    "useb1,us,US East 2,Free", // 33
    "useb2,us,US East 2,Free", // 34
    "useb3,us,US East 2,Free", // 35
    "useb4,us,US East 2,Members", // 36
    "cae3,ca,Canada East,Free", // 37
    "usea1,us,US East 1,Free", // 38
    "usea2,us,US East 1,Members", // 39
    "usea3,us,US East 1,Free", // 40
    "usea4,us,US East 1,Free", // 41
    "uswb5,us,US West 2,Members", // 42
    "uscb3,us,US Central 2,Free", // 43
    "useb5,us,US East 2,Members", // 44
    "usea5,us,US East 1,Members", // 45
    "usea6,us,US East 1,Members", // 46
    "uswc4,us,US West 3,Free", // 47
    "uswc5,us,US West 3,Members", // 48
    "unknown,unknown,unknown,unknown", // 49
    "nla1,nl,Netherlands 1,Free", // 50
    "nla2,nl,Netherlands 1,Free", // 51
    "nla3,nl,Netherlands 1,Free", // 52
    "nla4,nl,Netherlands 1,Members", // 53
    "nlb3,nl,Netherlands 2,Members", // 54
    "usca1,us,US Central 1,Free", // 55
    "uswe9,us,US West 5,Members", // 56
    "usca2,us,US Central 1,Free", // 57
    "usca3,us,US Central 1,Members", // 58
    "usca4,us,US Central 1,Members", // 59
    "unknown,unknown,unknown,unknown", // 60
    "uswd1,us,US West 4,Free", // 61
    "uswd2,us,US West 4,Free", // 62
    "uswd3,us,US West 4,Free", // 63
    "uswd4,us,US West 4,Members", // 64
    "uswd5,us,US West 4,Members", // 65
    "uswd6,us,US West 4,Members", // 66
    "ukb3,uk,UK 2,Free", // 67
    "ukb4,uk,UK 2,Free", // 68
    "ukb5,uk,UK 2,Members", // 69
    "uswb6,us,US West 2,Members", // 70
    "uka5,uk,UK 1,Members", // 71
    "cae4,ca,Canada East,Free", // 72
    "unknown,unknown,unknown,unknown", // 73
    "uscb4,us,US Central 2,Free", // 74
    "uscb5,us,US Central 2,Free", // 75
    "uscb6,us,US Central 2,Members", // 76
    "uscb7,us,US Central 2,Members", // 77
    "uscb8,us,US Central 2,Members", // 78
    "uscb9,us,US Central 2,Members", // 79
    "ukb6,uk,UK 2,Free", // 80
    "ukb7,uk,UK 2,Free", // 81
    "ukb8,uk,UK 2,Members", // 82
    "ukb9,uk,UK 2,Members", // 83
    "ukb10,uk,UK 2,Members", // 84
    "usea7,us,US East 1,Free", // 85
    "usea8,us,US East 1,Free", // 86
    "usea9,us,US East 1,Free", // 87
    "usea10,us,US East 1,Members", // 88
    "usea11,us,US East 1,Members", // 89
    "usea12,us,US East 1,Free", // 90
    "usea13,us,US East 1,Members", // 91
    "uswe10,us,US West 5,Members", // 92
    "usec1,us,US East 3,Free", // 93
    "usec2,us,US East 3,Free", // 94
    "usec3,us,US East 3,Free", // 95
    "usec4,us,US East 3,Free", // 96
    "usec5,us,US East 3,Members", // 97
    "usec6,us,US East 3,Members", // 98
    "usec7,us,US East 3,Members", // 99
    "uswa6,us,US West 1,Members", // 100
    "useb6,us,US East 2,Free", // 101
    "useb7,us,US East 2,Free", // 102
    "useb8,us,US East 2,Members", // 103
    "useb9,us,US East 2,Members", // 104
    "uka6,uk,UK 1,Free", // 105
    "uka7,uk,UK 1,Free", // 106
    "au1,au,Australia,Free", // 107
    "au2,au,Australia,Free", // 108
    "au3,au,Australia,Free", // 109
    "au4,au,Australia,Members", // 110
    "au5,au,Australia,Members", // 111
    "au6,au,Australia,Members", // 112
    "cae5,ca,Canada East,Free", // 113
    "cae6,ca,Canada East,Members", // 114
    "cae7,ca,Canada East,Members", // 115
    "cae8,ca,Canada East,Members", // 116
    "swe1,swe,Sweden,Free", // 117
    "swe2,swe,Sweden,Free", // 118
    "swe3,swe,Sweden,Free", // 119
    "swe4,swe,Sweden,Members", // 120
    "swe5,swe,Sweden,Members", // 121
    "ger1,ger,Germany,Free", // 122
    "swd1,swe,Swedan,Free", // 123
    "swe6,swe,Sweden,Members", // 124
    "caw1,ca,Canada West,Free", // 125
    "caw2,ca,Canada West,Free", // 126
    "caw3,ca,Canada West,Free", // 127
    "caw4,ca,Canada West,Free", // 128
    "caw5,ca,Canada West,Members", // 129
    "caw6,ca,Canada West,Members", // 130
    "caw7,ca,Canada West,Members", // 131
    "caw8,ca,Canada West,Members", // 132
    "fin1,fin,Finland,Free", // 133
    "fin2,fin,Finland,Free", // 134
    "unknown,unknown,unknown,unknown", // 135
    "fin3,fin,Finland,Free", // 136
    "fin4,fin,Finland,Members", // 137
    "fin5,fin,Finland,Members", // 138
    "ger2,ger,Germany,Free", // 139
    "ger3,ger,Germany,Members", // 140
    "nlb4,nl,Netherlands 2,Free", // 141
    "nlb5,nl,Netherlands 2,Free", // 142
    "nlb6,nl,Netherlands 2,Members", // 143
    "nlb7,nl,Netherlands 2,Members", // 144
    "caw9,ca,Canada West,Members", // 145
    "unknown,unknown,unknown,unknown", // 146
    "unknown,unknown,unknown,unknown", // 147
    "unknown,unknown,unknown,unknown", // 148
    "fin6,fin,Finland,Free", // 149
    "unknown,unknown,unknown,unknown", // 150
    "fin7,fin,Finland,Members", // 151
    "caw10,ca,Canada West,Free", // 152
    "caw11,ca,Canada West,Free", // 153
    "caw12,ca,Canada West,Free", // 154
    "caw13,ca,Canada West,Free", // 155
    "unknown,unknown,unknown,unknown", // 156
    "caw14,ca,Canada West,Members", // 157
    "caw15,ca,Canada West,Members", // 158
    "caw16,ca,Canada West,Members", // 159
};

} // namespace

// Looks up the raw row by world number. The table's index is the world number itself, so no offset
// is applied; row 0 is an empty placeholder.
QString GetWorldData(int32_t world)
{
    // Rejects world 0 and any number above kMaxWorld. Either returns an empty string instead of
    // indexing outside the table.
    if (world < 1 || world > kMaxWorld)
        return QString();
    // The rows are plain ASCII, so a Latin-1 conversion keeps them unchanged. For example, world
    // 12 gives "ukb2,uk,UK 2,Members".
    return QString::fromLatin1(kWorldRows[world]);
}

// Fills Worlds[1..kMaxWorld] from the table. It is run once at start-up, before the world menus
// and the home-world connection read Worlds.
void PrepareData()
{
    // Every field assignment below runs as a step of this named procedure, so an error raised in a
    // step is reported under "mdlRuneScape.PrepareData".
    vb::Procedure proc("mdlRuneScape.PrepareData");
    // Starts at 1 because row 0 holds no world, so Worlds[0] is never written here.
    for (int32_t w = 1; w <= kMaxWorld; ++w) {
        // No field in the table contains a comma, so a full row splits into exactly four pieces.
        // For example, world 2 gives "uswa2", "us", "US West 1" and "Members".
        const QStringList pieces = GetWorldData(w).split(QLatin1Char(','));
        // Guards the four indexes. A row with fewer than four fields raises "subscript out of
        // range" inside the step that asked for the missing one, instead of reading past the list.
        auto piece = [&](int i) {
            if (i >= pieces.size())
                vb::raise(vb::kSubscriptOutOfRange);
            return pieces[i];
        };
        // A reference into Worlds, so the four steps write straight into that world's entry. The
        // index is always within 1..kMaxWorld here.
        WorldInfo &info = Worlds[w];
        // Each field has its own step, so a failure on one field is handled apart from the others;
        // the steps run in field order.
        proc.step([&] { info.Prefix = piece(0); });
        proc.step([&] { info.Country = piece(1); });
        proc.step([&] { info.Location = piece(2); });
        proc.step([&] { info.Type = piece(3); });
        // Hands control to the event loop once per world, so the window keeps answering while all
        // the rows are copied.
        vb::serveEventLoopPaced();
    }
}

} // namespace mdlRuneScape
