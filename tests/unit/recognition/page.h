#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <array>
#include <span>

constexpr int s_pageMargin = 12;
constexpr int s_pageRow = 20;  ///< from one line to the next

/// Lines of text as a program shows them, line `i` between `s_pageMargin + i * s_pageRow` and the
/// next one.
inline QImage pageOf(const QStringList &lines, int pixelSize = 13, bool isDark = false,
                     const QString &family = QStringLiteral("DejaVu Sans"))
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    int width = 1;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    QImage page(width + 2 * s_pageMargin,
                static_cast<int>(lines.size()) * s_pageRow + 2 * s_pageMargin,
                QImage::Format_RGB32);
    page.fill(isDark ? QColor(35, 40, 45) : QColor(Qt::white));
    QPainter painter(&page);
    painter.setFont(font);
    painter.setPen(isDark ? QColor(225, 228, 230) : QColor(25, 25, 25));
    for (int i = 0; i < lines.size(); ++i) {
        painter.drawText(QRect(s_pageMargin, s_pageMargin + i * s_pageRow, width, s_pageRow),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    }
    return page;
}

/// Lines with a secret each. All are made up: none of these opens anything.
inline const QStringList s_secrets{
    QStringLiteral("Write to anna.lindqvist@example.com before noon"),
    QStringLiteral("Contact: j_okafor+sales@mail.example.org"),
    QStringLiteral("bjorn.aas@fjordpost.example"),
    QStringLiteral("From: Mira Tandon <mira@tandon-works.de>"),
    QStringLiteral("Reply to k.ito@nagisa.co.jp, please"),
    QStringLiteral("support@tollen-harbour.eu answers within a day"),
    QStringLiteral("Call +49 30 5550 1234 after six"),
    QStringLiteral("Tel. 030 / 555 01 98"),
    QStringLiteral("Mobile: 0171 5550173"),
    QStringLiteral("(212) 555-0147 is the front desk"),
    QStringLiteral("Fax 1-800-555-0199"),
    QStringLiteral("Phone: +44 20 7946 0958"),
    QStringLiteral("+33 1 70 55 01 02"),
    QStringLiteral("Ring 020 7946 0018 for tickets"),
    QStringLiteral("WhatsApp +1 415 555 0132"),
    QStringLiteral("Card 4111 1111 1111 1111 exp 09/29"),
    QStringLiteral("5500 0000 0000 0004"),
    QStringLiteral("AMEX 3400 000000 00009"),
    QStringLiteral("paid with 4012888888881881 today"),
    QStringLiteral("Visa: 4222-2222-2222-2220"),
    QStringLiteral("6011 0009 9013 9424 was declined"),
    QStringLiteral("aws_access_key_id = AKIAQ7Z3M5XK2PD4RT6W"),
    QStringLiteral("AKIA2E8FJ4N6QS9VXC3B in the log"),
    QStringLiteral("export GITHUB=ghp_x7Kp2QvT9mZr4LbW8nYc3HsD6fJg1AeU5tRo"),
    QStringLiteral("github_pat_11B7QX2ZY0kTmVw5Rz3LpN_8sHcJd4FgU6aEe9oKi2"),
    QStringLiteral("glpat-Zk7xQ2mVt9Rw4LbN8yPc"),
    QStringLiteral("xoxb-273849561024-Hq8Zt3LmWv7RkPx2NcYd"),
    QStringLiteral("sk_live_9bTx4KzQ7mWv2RpL8nHc3YdJ"),
    QStringLiteral("Authorization: Bearer q8Zt3LmWv7RkPx2NcYdH5sJf"),
    QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiI0MiJ9.k3Tz8QmWv2RpL7nHcYdJ5sFgX4"),
    QStringLiteral("AIzaSyB7kQ2mVt9Rw4LbN8yPcX3zHdJ5sFgUeAo"),
    QStringLiteral("token: 9f86d081884c7d659a2feaa0c55ad015"),
    QStringLiteral("digest key 3a7bd3e2360a3d29eea436fcfb7e44c735d117c4"),
    QStringLiteral("secret=Zm9vYmFyOjEyMzQ1Njc4OTA5ODc2NTQz"),
    QStringLiteral("password=Tr0ub4dor-and-3"),
    QStringLiteral("Password: blue7Heron!"),
    QStringLiteral("DB_PASSWORD='k7#mPq2vX'"),
    QStringLiteral("postgres://clerk:gull4Tide@db.tollen.example/books"),
    QStringLiteral("api_key = \"h3R0n-9931-qUaY\""),
    QStringLiteral("Passwort: Moewe-1987-grau"),
};

constexpr const char *s_codeText = "https://tollen.example/tide";

// The text as a QR code, a letter a module.
// clang-format off
constexpr std::array<const char *, 25> s_code{
    "####### ### ##### #######",
    "#     # ###  ##   #     #",
    "# ### # # ##  ### # ### #",
    "# ### # ## # ##   # ### #",
    "# ### #       ### # ### #",
    "#     # #  ###  # #     #",
    "####### # # # # # #######",
    "         #  # ##         ",
    "##  ###    ##      # ####",
    " # ### #### ## ##   ## # ",
    " ##   # #  ##  ## #  ##  ",
    "#   ##  # ###     ##  ## ",
    "#  #####  # #  # ##  ####",
    "#####  ### #  ##    #  # ",
    "     ###  ##  ### #####  ",
    "  ## #     ##    # ## ## ",
    "## # ###### #  ########  ",
    "        # ## ## #   #    ",
    "#######  # ## # # # #    ",
    "#     # ## #  # #   ### #",
    "# ### # ##### # #######  ",
    "# ### #   ##  ## ###  ###",
    "# ### #  ### ## ###  # # ",
    "#     # ##### ##  ###### ",
    "####### ##     #  #   ###"};

// "Αθήνα" in UTF-8, which is taken for Japanese by who guesses.
constexpr std::array<const char *, 21> s_greekCode{
    "#######   # # #######",
    "#     #     # #     #",
    "# ### # # #   # ### #",
    "# ### #     # # ### #",
    "# ### #  # ## # ### #",
    "#     #  ###  #     #",
    "####### # # # #######",
    "        # #          ",
    "### ##### # ###   #  ",
    "    #    # #  # ##   ",
    "#  #### # ## ##  ##  ",
    " # ##  #  ### ### ###",
    " #   ##### #  ##  ## ",
    "        ###   ##  ## ",
    "####### ### #  #   # ",
    "#     # #    ########",
    "# ### # #   ## # #   ",
    "# ### #    # # ##### ",
    "# ### # #### ##   # #",
    "#     # # #### ## ## ",
    "####### ## #  ##  ###"};
// clang-format on

/// A picture of one.
inline QImage codePicture(bool isDark = false, std::span<const char *const> code = s_code)
{
    constexpr int s_module = 3;
    constexpr int s_quiet = 12;
    const int side = static_cast<int>(code.size()) * s_module + 2 * s_quiet;
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(isDark ? Qt::black : Qt::white);
    QPainter painter(&picture);
    for (size_t y = 0; y < code.size(); ++y) {
        for (size_t x = 0; x < code.size(); ++x) {
            if (code[y][x] == '#') {
                painter.fillRect(s_quiet + static_cast<int>(x) * s_module,
                                 s_quiet + static_cast<int>(y) * s_module, s_module, s_module,
                                 isDark ? Qt::white : Qt::black);
            }
        }
    }
    return picture;
}
