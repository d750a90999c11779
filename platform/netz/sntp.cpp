// The module's SNTP question on Qt's UDP socket and name lookup.
#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QUdpSocket>

#include <algorithm>
#include <cstdint>
#include <random>

#include "platform/netz/netz.h"

namespace platform::netzmodul {

namespace {

// Size of the question and the least size of a reply; what a longer reply carries past these bytes
// is ignored.
constexpr int kPaketLaenge = 48;
// Seconds from 1900-01-01 (the protocol's era) to 1970-01-01.
constexpr std::int64_t kEpochenAbstand = 2208988800LL;

// Most significant byte first. The cast to an unsigned byte keeps values from 0x80 up from
// sign-extending over the bytes already gathered. The caller ensures that ab + 8 lies within d.
std::uint64_t Lesen64(const QByteArray& d, int ab) {
    std::uint64_t w = 0;
    for (int i = 0; i < 8; ++i) w = (w << 8) | static_cast<std::uint8_t>(d[ab + i]);
    return w;
}

}  // namespace

std::optional<std::int64_t> SntpUnixMs(const std::string& server, int timeoutMs) {
    std::string host = server;
    quint16 port = 123;
    // Only a single colon splits off a port, so a bare IPv6 address such as 2001:db8::1 stays
    // whole and gets port 123.
    if (const auto p = server.rfind(':'); p != std::string::npos && server.find(':') == p) {
        host = server.substr(0, p);
        bool ok = false;
        const uint zahl = QString::fromStdString(server.substr(p + 1)).toUInt(&ok);
        if (!ok || zahl == 0 || zahl > 65535) return std::nullopt;
        port = static_cast<quint16>(zahl);
    }
    if (host.empty()) return std::nullopt;
    QHostAddress adresse;
    if (!adresse.setAddress(QString::fromStdString(host))) {
        // This lookup blocks and is not covered by timeoutMs, whose clock starts after the
        // question is sent.
        const QHostInfo info = QHostInfo::fromName(QString::fromStdString(host));
        if (info.addresses().isEmpty()) return std::nullopt;
        adresse = info.addresses().front();
    }
    // Our transmit stamp is a random number; a reply must echo it as its origin stamp.
    std::random_device zufall;
    const std::uint64_t marke = (static_cast<std::uint64_t>(zufall()) << 32) | zufall();
    QByteArray frage(kPaketLaenge, '\0');
    frage[0] = 0x1B;  // no leap warning, version 3, client
    // Same byte order as Lesen64, so the echoed stamp compares equal to marke.
    for (int i = 0; i < 8; ++i) frage[40 + i] = static_cast<char>((marke >> (56 - 8 * i)) & 0xFF);

    QUdpSocket socket;
    if (socket.writeDatagram(frage, adresse, port) != kPaketLaenge) return std::nullopt;
    QElapsedTimer uhr;
    uhr.start();
    while (uhr.elapsed() < timeoutMs) {
        if (!socket.hasPendingDatagrams() &&
            !socket.waitForReadyRead(static_cast<int>(timeoutMs - uhr.elapsed())))
            continue;
        while (socket.hasPendingDatagrams()) {
            QByteArray antwort(static_cast<int>(std::max<qint64>(socket.pendingDatagramSize(), 0)), '\0');
            QHostAddress von;
            quint16 vonPort = 0;
            socket.readDatagram(antwort.data(), antwort.size(), &von, &vonPort);
            // A datagram that fails these checks is skipped rather than ending the call, so a
            // stray one cannot displace the real reply while time remains.
            if (antwort.size() < kPaketLaenge || vonPort != port || !von.isEqual(adresse)) continue;
            const int modus = static_cast<std::uint8_t>(antwort[0]) & 7;
            const int stratum = static_cast<std::uint8_t>(antwort[1]);
            if ((modus != 4 && modus != 5) || stratum == 0 || Lesen64(antwort, 24) != marke) continue;
            const std::uint64_t sendezeit = Lesen64(antwort, 40);
            if (sendezeit == 0) return std::nullopt;
            std::int64_t sekunden = static_cast<std::int64_t>(sendezeit >> 32);
            // From 2036 on the seconds start again at 0: small values belong to the next era.
            if (sekunden < 0x80000000LL) sekunden += 0x100000000LL;
            sekunden -= kEpochenAbstand;
            // The low half counts 1/2^32 seconds: 0x80000000 gives 500 ms. With 2208988801 in the
            // high half, sekunden is 1 and the result 1500.
            const std::int64_t ms = static_cast<std::int64_t>(((sendezeit & 0xFFFFFFFFULL) * 1000) >> 32);
            return sekunden * 1000 + ms;
        }
    }
    // Time ran out without an acceptable reply; a timeoutMs of 0 or less gets here without
    // waiting.
    return std::nullopt;
}

}  // namespace platform::netzmodul
