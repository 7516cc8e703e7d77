#include "page.h"
#include "recognition/secrets.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QStringList s_harmless{
    u"Thursday, 12 November 2026, 14:35"_s,
    u"2026-11-23T13:20:13"_s,
    u"Mon Nov 23 09:10:16 2026 +0000"_s,
    u"from 01.02.2026 to 28.02.2026"_s,
    u"11/23/2026 09:15 AM"_s,
    u"Total 1,249.00 EUR plus 19 % tax"_s,
    u"$ 12.50 a piece, 3 for 35.00"_s,
    u"1 250 000 visitors in 2025"_s,
    u"Version 10.4.2.1 of the driver"_s,
    u"Qt 6.4.2, gcc 12.2.0, kernel 6.1.0-13-amd64"_s,
    u"libqt6core6_6.4.2+dfsg-10_amd64.deb"_s,
    u"ISBN 978-3-16-148410-0"_s,
    u"ISBN 0-306-40615-2"_s,
    u"Order number 4711-0815-2233"_s,
    u"Invoice 2026-000417"_s,
    u"Order 302-5519274-8830146 was sent"_s,
    u"Article 00123-4455-99"_s,
    u"Ticket 1048576"_s,
    u"libKF5ConfigGui.so.5.103.0"_s,
    u"/usr/share/doc/libtesseract5/changelog.Debian.gz"_s,
    u"/home/mira/Projects/SnapWorkbench/build/release"_s,
    u"src/editing/pictureeditor_input.cpp:214"_s,
    u"https://www.tollen.example/books/2026/autumn"_s,
    u"The harbour master wrote seventeen letters."_s,
    u"Boats came in with the evening tide."_s,
    u"Meet at the lighthouse @ noon"_s,
    u"Thanks to @ilse for the drawings"_s,
    u"How to choose a good password"_s,
    u"Passwords must have twelve letters"_s,
    u"Password: required"_s,
    u"The token is missing"_s,
    u"192.168.10.24 is the printer"_s,
    u"fe80::1ff:fe23:4567:890a"_s,
    u"1920 x 1080 at 60 Hz"_s,
    u"RGB 215, 222, 228 is #d7dee4"_s,
    u"QNetworkAccessManagerPrivateFactory"_s,
    u"qint64 numberOf(ShapeId id) const;"_s,
    u"std::unordered_map<QString, QVariant>"_s,
    u"Chapter 12, pages 340-352"_s,
    u"52.5200 N 13.4050 E"_s,
    u"commit 1c4b2ab on branch main"_s,
    u"Room B 204, building 17a"_s,
    u"Monday to Friday 09:00-17:30"_s,
    u"CMAKE_CXX_STANDARD_REQUIRED ON"_s,
    u"99.95 98.20 101.45 87.00 92.10"_s,
};

ReadLine lineOf(const QString &text)
{
    ReadLine line{.text = text};
    for (const QString &word : text.split(u' ')) {
        const int left = line.words.isEmpty() ? 0 : line.words.last().box.right() + 5;
        line.words.append({word, QRect(left, 0, static_cast<int>(8 * word.size()), 12)});
    }
    return line;
}

// The rows of a page in which something is found.
QSet<int> rowsWithSecrets(const QImage &page)
{
    const ReadText read = TextReader().read(page, [](int) { return true; });
    QSet<int> result;
    for (const Secret &secret : secretsIn(read.lines)) {
        for (const QRect &area : secret.areas)
            result.insert((area.center().y() - s_pageMargin) / s_pageRow);
    }
    return result;
}

QStringList rowsAt(const QStringList &rows, const QSet<int> &places, bool areThere)
{
    QStringList result;
    for (int i = 0; i < rows.size(); ++i) {
        if (places.contains(i) == areThere)
            result.append(rows[i]);
    }
    return result;
}

}  // namespace

class TestSecrets : public QObject
{
    Q_OBJECT

private slots:
    void page_data()
    {
        const QString fixed = u"DejaVu Sans Mono"_s;
        QTest::addColumn<QImage>("secrets");
        QTest::addColumn<QImage>("harmless");
        QTest::newRow("usual") << pageOf(s_secrets) << pageOf(s_harmless);
        QTest::newRow("small, fixed pitch, light on dark")
            << pageOf(s_secrets, 11, true, fixed) << pageOf(s_harmless, 11, true, fixed);
    }
    // What recognition makes of a page is what counts.
    void page()
    {
        QFETCH(const QImage, secrets);
        QFETCH(const QImage, harmless);
        const QStringList missed = rowsAt(s_secrets, rowsWithSecrets(secrets), false);
        const QStringList wrong = rowsAt(s_harmless, rowsWithSecrets(harmless), true);
        qInfo() << "missed:" << missed << "wrongly found:" << wrong;
        QCOMPARE(s_secrets.size(), 40);
        QVERIFY(s_harmless.size() >= 40);
        QVERIFY2(missed.size() <= 2, qPrintable(missed.join(u'\n')));
        QVERIFY2(wrong.size() <= 2, qPrintable(wrong.join(u'\n')));
    }

    void misread_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("secret");
        // clang-format off
        QTest::newRow("blanks around the sign") << "to anna.lind @ example.com now" << "anna.lind @ example.com";
        QTest::newRow("another sign")           << "to anna.lind©example.com now"   << "anna.lind©example.com";
        QTest::newRow("a comma for a dot")      << "anna@mail.example,com"          << "anna@mail.example,com";
        QTest::newRow("O for 0, l for 1")       << "Tel +49 3O 555O l234 daily"     << "+49 3O 555O l234";
        QTest::newRow("card with letters")      << "no 4lll 1111 11I1 1111 yes"     << "4lll 1111 11I1 1111";
        QTest::newRow("card, a digit wrong")    << "Visa 4111 1111 1171 1111"       << "4111 1111 1171 1111";
        QTest::newRow("card falls to pieces")   << "4 111 11 11 1111 1111 ok"       << "4 111 11 11 1111 1111";
        QTest::newRow("token in two")           << "use q8Zt3LmWv7Rk Px2NcYdH5sJf"  << "q8Zt3LmWv7Rk Px2NcYdH5sJf";
        QTest::newRow("prefix torn off")        << "ghp x7Kp2QvT9mZr4LbW8nYc3HsD"   << "ghp x7Kp2QvT9mZr4LbW8nYc3HsD";
        QTest::newRow("blank before a value")   << "password = hunter22"            << "hunter22";
        QTest::newRow("quoted with blanks")     << "passphrase: \"grey gull sings\""  << "\"grey gull sings\"";
        // clang-format on
    }
    void misread()
    {
        QFETCH(const QString, line);
        QFETCH(const QString, secret);
        const QList<Secret> found = secretsIn({lineOf(line)});
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().text, secret);
    }

    // All of it, with what is above and below left alone.
    void privateKey()
    {
        const QList<Secret> found =
            secretsIn({lineOf(u"The file reads:"_s), lineOf(u"-----BEGIN RSA PRIVATE KEY-----"_s),
                       lineOf(u"MIIEpQIBAAKCAQEAx7QmWv2RpL8nHc3YdJ5sFgU"_s),
                       lineOf(u"kTz8Qm Wv2R]L7nHcYd]5sFg=="_s),
                       lineOf(u"----END RSA PRIVATE KEY----"_s), lineOf(u"Keep it well."_s)});
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().areas.size(), 4);
        // Each as long as the longest: what was not read at its end is covered too.
        for (const QRect &area : found.first().areas)
            QCOMPARE(area.width(), found.first().areas[1].width());
        // Lines of dashes are not read at all sometimes.
        const QList<Secret> bare =
            secretsIn({lineOf(u"It reads:"_s), lineOf(u"MIIEpQIBAAKCAQEAx7QmWv2RpL8nHc3YdJ5sFgU"_s),
                       lineOf(u"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"_s),
                       lineOf(u"That was all of it."_s)});
        QCOMPARE(bare.size(), 1);
        QCOMPARE(bare.first().areas.size(), 2);
    }

    // What was torn into words with hardly a gap between them is covered as one.
    void tornWord()
    {
        ReadLine line = lineOf(u"write to anna lindqvist@harbour.example now"_s);
        line.words[3].box.moveLeft(line.words[2].box.right() + 2);
        const QList<Secret> found = secretsIn({line});
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().text, u"anna lindqvist@harbour.example"_s);
        QVERIFY(found.first().areas.first().contains(line.words[2].box));
        QVERIFY(!found.first().areas.first().intersects(line.words[1].box));
    }

    // Words beside a secret stay readable.
    void area()
    {
        const ReadLine line = lineOf(u"to anna@example.com now"_s);
        const QList<Secret> found = secretsIn({line});
        QCOMPARE(found.size(), 1);
        QVERIFY(found.first().areas.first().contains(line.words[1].box));
        QVERIFY(!found.first().areas.first().intersects(line.words[0].box));
        QVERIFY(!found.first().areas.first().intersects(line.words[2].box));
    }
};

QTEST_MAIN(TestSecrets)
#include "test_secrets.moc"
