// One link fed bytes by hand: the receive path in every split, order, the early-packet store,
// acknowledgement and resend, the send rules, the carrier choice and the safe forms.

#include <gtest/gtest.h>

#include "tests/duzo/network/tcp_testhilfe.h"

namespace duzo::network::test {
namespace {

// A socket that keeps what is written to it.
class TAufnahmeSocket : public TLeitungsSocket {
  public:
    explicit TAufnahmeSocket(std::string& aus) : Aus(aus) {}
    int Zustand() const override { return ZustandWert; }
    void Verbinden(const std::string&, int, const std::string&) override {}
    std::size_t Schreiben(std::string_view b) override {
        Aus.append(b);
        return b.size();
    }
    bool AllesGesendet() const override { return true; }
    void Schliessen() override { ZustandWert = wsClosed; }
    std::string GegenAdresse() const override { return "127.0.0.1"; }
    void TagSetzen(int) override {}
    std::string& Aus;
    int ZustandWert = wsConnected;
};

struct TGelesen {
    std::uint32_t Nummer;
    NEWmeldtype Meldung;
};

// Cuts written bytes into packets.
std::vector<TGelesen> Packete(std::string_view b) {
    std::vector<TGelesen> v;
    while (b.size() >= 9) {
        const std::uint16_t N = Wort16(b, 1);
        const auto g = MeldungDecodieren(b.substr(9, N - 9));
        v.push_back({Wort32(b, 5), g.Meldung});
        b.remove_prefix(N + 16);
    }
    return v;
}

// An organiser (seat 1) linked to one client on line 2 (and, for forwarding, on line 3).
struct TEinzel {
    TUhrWert Uhr;
    TSpeicherNetz Netz;
    TSpeicherFabrik Fabrik{Netz};
    TTestTisch T{Uhr, Fabrik, "Org"};
    std::array<std::string, 5> Aus;
    explicit TEinzel(bool organisator = true) {
        T.Tcp.VerbindungBereitMachen();
        if (organisator) {
            T.Tcp.AlsOrganisatorWarten(2);
        } else {
            T.Tcp.EigenerSitz = 2;
            T.Tcp.SitzVerbunden = {0, 1, 1, 1, 0};
        }
        T.Tcp.VerbindungsaufbauLaeuft = false;
        for (int i : {1, 2, 3}) {
            if (i == T.Tcp.EigenerSitz) continue;
            T.Tcp.Leitungen[i].LeitungsStatus = VVerbunden;
            T.Tcp.Leitungen[i].Socket = std::make_unique<TAufnahmeSocket>(Aus[i]);
            T.Tcp.SitzNamen[i] = "Sitz" + std::to_string(i);
        }
    }
    void Alles() {
        while (T.Pumpen()) {
        }
    }
    std::vector<std::string> Spiel() const { return T.Texte(20); }
    // What went out on a line, as "number:code:text".
    std::vector<std::string> Gesendet(int leitung) const {
        std::vector<std::string> v;
        for (const auto& p : Packete(Aus[leitung]))
            v.push_back(std::to_string(p.Nummer) + ":" + std::to_string(p.Meldung.M) + ":" + p.Meldung.ARG);
        return v;
    }
};

std::string Paket(std::uint32_t nummer, std::string text, std::uint8_t code = 20, std::uint8_t V = 2,
                  std::uint8_t A = 0) {
    NEWmeldtype m = MeldungBauen(V, code, std::move(text));
    m.A = A;
    return PaketBauen(m, nummer);
}

std::string Quittung(std::uint32_t n) {
    return "0:65:" + ZahlZuVierBytes(n);
}

TEST(TischLinkEmpfang, EverySplitOfAStreamGivesTheSameMessagesInOrder) {
    const std::string strom = Paket(1, "eins") + Paket(0, std::string("\x01\x02\x03\x04", 4), 159) +
                              Paket(2, "zwei") + Paket(3, std::string(300, 'x'));
    const std::vector<std::string> erwartet = {"2:eins", "2:zwei", "2:" + std::string(300, 'x')};
    auto pruefen = [&](const std::vector<std::size_t>& schnitte) {
        TEinzel e;
        std::size_t von = 0;
        for (std::size_t s : schnitte) {
            e.T.Tcp.LeitungDaten(2, std::string_view(strom).substr(von, s - von));
            e.Alles();
            von = s;
        }
        e.T.Tcp.LeitungDaten(2, std::string_view(strom).substr(von));
        e.Alles();
        ASSERT_EQ(e.Spiel(), erwartet) << schnitte.size() << " " << (schnitte.empty() ? 0 : schnitte[0]);
        EXPECT_TRUE(e.T.Tcp.Leitungen[2].EmpfangsPuffer.empty());
        EXPECT_EQ(e.T.Tcp.Leitungen[2].ZuletztAngenommen, 3u);
    };
    pruefen({});
    for (std::size_t s = 1; s < strom.size(); ++s) pruefen({s});
    std::vector<std::size_t> einzeln;
    for (std::size_t s = 1; s < strom.size(); ++s) einzeln.push_back(s);
    pruefen(einzeln);
    for (std::size_t a = 1; a < 120; a += 7)
        for (std::size_t b = a + 1; b < strom.size(); b += 13) pruefen({a, b});
}

TEST(TischLinkEmpfang, EarlyPacketsWaitAndDuplicatesAreAcknowledgedAgain) {
    TEinzel e;
    e.T.Tcp.LeitungDaten(2, Paket(1, "a"));
    e.Alles();
    e.T.Tcp.LeitungDaten(2, Paket(3, "c"));
    e.Alles();
    EXPECT_EQ(e.Spiel(), (std::vector<std::string>{"2:a"}));
    EXPECT_EQ(e.T.Tcp.Leitungen[2].Fehler.Art, 2);
    e.T.Tcp.LeitungDaten(2, Paket(2, "b"));
    e.Alles();
    EXPECT_EQ(e.Spiel(), (std::vector<std::string>{"2:a", "2:b", "2:c"}));
    e.T.Tcp.LeitungDaten(2, Paket(2, "b"));
    e.Alles();
    EXPECT_EQ(e.Spiel().size(), 3u);
    // Each delivered packet is acknowledged on its own; the old one brings the last number again.
    const auto g = e.Gesendet(2);
    EXPECT_NE(std::find(g.begin(), g.end(), Quittung(1)), g.end());
    EXPECT_NE(std::find(g.begin(), g.end(), Quittung(2)), g.end());
    EXPECT_EQ(g.back(), Quittung(3));
    // The repeated acknowledgement goes out though it equals the last message on the line: the
    // first may have been lost.
    EXPECT_EQ(std::count(g.begin(), g.end(), Quittung(3)), 2);
}

TEST(TischLinkEmpfang, NumbersFarAheadClearTheStream) {
    TEinzel e;
    e.T.Tcp.LeitungDaten(2, Paket(1, "a"));
    e.Alles();
    e.T.Tcp.LeitungDaten(2, Paket(22, "weit") + Paket(2, "b"));
    e.Alles();
    EXPECT_EQ(e.Spiel(), (std::vector<std::string>{"2:a"}));
    EXPECT_TRUE(e.T.Tcp.Leitungen[2].EmpfangsPuffer.empty());
    EXPECT_EQ(e.T.U.GlobaleResets, 0);
    e.T.Tcp.LeitungDaten(2, Paket(102, "zu weit"));
    e.Alles();
    EXPECT_TRUE(e.T.U.InfoDa("DatenstromfehlerB Sitz2 T=4 P=1"));
    EXPECT_EQ(e.T.U.GlobaleResets, 1);
}

TEST(TischLinkEmpfang, DamagedPacketsAreRefusedAndTheResendDeliversThem) {
    TEinzel e;
    // The packet number lies outside the message's own check: a packet whose trailer fails is
    // refused, or a control packet damaged into the next number would take that number and the
    // real packet would be dropped as old.
    std::string p0 = Paket(0, "z");
    p0[5] ^= 1;
    e.T.Tcp.LeitungDaten(2, p0);
    e.Alles();
    EXPECT_TRUE(e.Spiel().empty());
    EXPECT_TRUE(e.T.U.InfoDa("T=3"));
    // The status sheet of a problem report shows the line's last parse step by step.
    const auto parse = [&] {
        const std::string s = e.T.Tcp.Statusblatt();
        const std::size_t a = s.find("Leitung 2 ");
        const std::size_t p = s.find(" Parse=", a);
        return a == std::string::npos || p == std::string::npos ? std::string()
                                                                : s.substr(p + 7, s.find("\r\n", p) - p - 7);
    };
    EXPECT_TRUE(parse().starts_with(" Digi2 HLEN=")) << parse();
    EXPECT_TRUE(parse().ends_with(" MD5 ERROR RESET 3")) << parse();
    std::string p1 = Paket(1, "a");
    p1.back() ^= 1;
    e.T.Tcp.LeitungDaten(2, p1);
    e.Alles();
    EXPECT_TRUE(e.Spiel().empty());
    e.T.Tcp.LeitungDaten(2, Paket(1, "a"));
    e.Alles();
    EXPECT_EQ(e.Spiel(), (std::vector<std::string>{"2:a"}));
    EXPECT_TRUE(parse().ends_with(" PAK=1 MELD OK AKZ=1 BIS=0 PARSE")) << parse();
    // A damaged message is refused; the line's stream is cleared.
    std::string p2 = Paket(2, "b");
    p2[16] ^= 1;
    e.T.Tcp.LeitungDaten(2, p2 + Paket(3, "c"));
    e.Alles();
    EXPECT_EQ(e.Spiel().size(), 1u);
    EXPECT_TRUE(e.T.U.InfoDa("T=3"));
    // The sender's resend batch (for the organiser, as the seat's link addresses it) brings both.
    const std::string stapel = Paket(2, "b") + Paket(3, "c");
    e.T.Tcp.LeitungDaten(2, Paket(0, "PCK" + stapel, 185, 2, 1));
    e.Alles();
    EXPECT_EQ(e.Spiel(), (std::vector<std::string>{"2:a", "2:b", "2:c"}));
    // A header that is no header.
    e.T.Tcp.LeitungDaten(2, std::string("\x02\x20\x00\x00\x00\x00\x00", 7));
    e.Alles();
    EXPECT_TRUE(e.T.U.InfoDa("T=6"));
    e.T.Tcp.LeitungDaten(2, std::string("\x07\x00\x00\x00\x00\x00", 6));
    e.Alles();
    EXPECT_TRUE(e.T.Tcp.Leitungen[2].EmpfangsPuffer.empty());
    // The tail of a lost packet in front of the next one: the stream finds the packet again.
    e.T.Tcp.LeitungDaten(2, "\x02\x01rest eines Pakets" + Paket(4, "d"));
    e.Alles();
    EXPECT_EQ(e.Spiel().back(), "2:d");
}

TEST(TischLinkEmpfang, BuffersStayBounded) {
    TEinzel e;
    TTcp& t = e.T.Tcp;
    // A flood without end loses the line's stream.
    std::string viel(EmpfangsPufferGrenze + 1, 'y');
    viel[0] = 2;
    t.LeitungDaten(2, viel);
    EXPECT_TRUE(e.T.U.InfoDa("Datenstrom Error=4"));
    EXPECT_TRUE(t.Leitungen[2].EmpfangsPuffer.empty());
    // A half packet that never completes goes when its line stays silent.
    t.LeitungDaten(2, Paket(1, "halb").substr(0, 20));
    EXPECT_EQ(t.Leitungen[2].EmpfangsPuffer.size(), 20u);
    e.Uhr.Jetzt += HalbesPaketFrist + 5000;
    t.Takt();
    EXPECT_TRUE(e.T.U.InfoDa("Datenstrom Error=6"));
    EXPECT_TRUE(t.Leitungen[2].EmpfangsPuffer.empty());
    // The early-packet store holds 100 and drops the rest.
    for (std::uint32_t n = 2; n <= 150; ++n) t.PaketAblegen(2, "p" + std::to_string(n), n);
    int belegt = 0;
    for (const auto& f : t.Leitungen[2].PaketAblage) belegt += f.first != 0;
    EXPECT_EQ(belegt, 100);
    EXPECT_EQ(t.PaketAusAblage(101, 2), "p101");
    EXPECT_EQ(t.PaketAusAblage(102, 2), "");
}

TEST(TischLinkSenden, AcknowledgementsFreeTheSendBufferAndTwiceGivesPok) {
    TEinzel e;
    TTcp& t = e.T.Tcp;
    for (int i = 1; i <= 3; ++i) t.Senden(2, 20, "k" + std::to_string(i));
    EXPECT_EQ(t.Leitungen[2].SendePuffer.size(), 3u);
    t.LeitungDaten(2, Paket(0, ZahlZuVierBytes(2), 65, 2, 1));
    e.Alles();
    EXPECT_EQ(t.Leitungen[2].SendePuffer.size(), 1u);
    EXPECT_EQ(t.Leitungen[2].QuittiertBis, 2u);
    t.LeitungDaten(2, Paket(0, ZahlZuVierBytes(2), 65, 2, 1));
    e.Alles();
    EXPECT_EQ(e.Gesendet(2).back(), "0:185:POK2");
    // An acknowledgement beyond what was sent is ignored.
    t.LeitungDaten(2, Paket(0, ZahlZuVierBytes(9), 65, 2, 1));
    e.Alles();
    EXPECT_EQ(t.Leitungen[2].QuittiertBis, 2u);
    // Once the peer confirmed a number, it is not acknowledged again.
    t.LeitungDaten(2, Paket(1, "x"));
    e.Alles();
    t.LeitungDaten(2, Paket(0, "POK1", 185, 2, 1));
    e.Alles();
    const std::size_t vorher = e.Gesendet(2).size();
    t.SendeQuittung(2, 1, true);
    EXPECT_EQ(e.Gesendet(2).size(), vorher);
}

TEST(TischLinkSenden, ResendRequestsAnswerWithBatches) {
    TEinzel e;
    TTcp& t = e.T.Tcp;
    for (int i = 1; i <= 12; ++i) t.Senden(2, 20, "k" + std::to_string(i));
    e.Aus[2].clear();
    t.LeitungDaten(2, Paket(0, ZahlZuVierBytes(0), 100, 2, 1));
    e.Alles();
    auto g = Packete(e.Aus[2]);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].Meldung.ARG.substr(0, 3), "PCK");
    EXPECT_EQ(Packete(std::string_view(g[0].Meldung.ARG).substr(3)).size(), 10u);
    EXPECT_EQ(g[1].Meldung.ARG, "MOR1&10");
    // The same request within 3 s is not answered again; one far beyond the acknowledged neither.
    e.Aus[2].clear();
    t.LeitungDaten(2, Paket(0, ZahlZuVierBytes(0), 100, 2, 1));
    e.Alles();
    EXPECT_TRUE(e.Aus[2].empty());
    e.Uhr.Jetzt += 4000;
    t.LeitungDaten(2, Paket(0, ZahlZuVierBytes(21), 100, 2, 1));
    e.Alles();
    EXPECT_TRUE(e.Aus[2].empty());
    // The timer resends the head of the buffer after 5 s.
    e.Uhr.Jetzt += 5000;
    t.Takt();
    e.Alles();
    g = Packete(e.Aus[2]);
    ASSERT_FALSE(g.empty());
    EXPECT_EQ(g[0].Meldung.ARG.substr(0, 3), "PCK");
    EXPECT_EQ(Packete(std::string_view(g[0].Meldung.ARG).substr(3)).size(), 5u);
}

TEST(TischLinkSenden, SendRulesAndTheStreamCheck) {
    TEinzel e;
    TTcp& t = e.T.Tcp;
    t.Senden(2, 20, "a");
    t.Senden(2, 20, "a");
    t.Senden(3, 20, "a");
    t.Senden(2, 20, "b");
    t.Senden(2, 20, "a");
    EXPECT_EQ(e.Gesendet(2), (std::vector<std::string>{"1:20:a", "2:20:b", "3:20:a"}));
    EXPECT_EQ(e.Gesendet(3), (std::vector<std::string>{"1:20:a"}));
    // Ten unacknowledged, the tenth older than 10 s: one stream reset is asked for.
    for (int i = 4; i <= 12; ++i) t.Senden(2, 20, "n" + std::to_string(i));
    e.T.U.Posten.clear();
    e.Uhr.Jetzt += 10001;
    t.Senden(2, 20, "n13");
    t.Senden(2, 20, "n14");
    int resets = 0;
    for (const auto& p : e.T.U.Posten) resets += !p.Fenster && p.Code == BefehlStreamReset;
    EXPECT_EQ(resets, 1);
    // Nothing goes while the program closes.
    e.T.U.Schliesst = true;
    const std::size_t vorher = e.Aus[2].size();
    t.Senden(2, 20, "zu");
    EXPECT_EQ(e.Aus[2].size(), vorher);
}

TEST(TischLinkSenden, SlowLinesGoThroughTheOnlineClients) {
    struct Fall {
        std::uint32_t Hin, Zurueck;
        bool Umgeleitet;
    };
    for (const Fall f : {Fall{900, 1200, true}, Fall{900, 1100, false}, Fall{PingUnbekannt, 5000, false}}) {
        TEinzel e;
        e.T.U.OnlineVerbunden = true;
        e.T.Tcp.PingTabelle[1][2] = f.Hin;
        e.T.Tcp.PingTabelle[2][1] = f.Zurueck;
        e.T.Tcp.Senden(2, 20, "k");
        bool rer = false;
        for (const auto& b : e.T.U.OnlineBefehle)
            rer |= b.first == 250 && b.second.rfind("DATA RER&1&2&Sitz2&", 0) == 0;
        EXPECT_EQ(rer, f.Umgeleitet) << f.Hin << "/" << f.Zurueck;
        EXPECT_EQ(e.Aus[2].empty(), f.Umgeleitet);
    }
    // A broken line with the online client linked counts as usable and goes round.
    TEinzel e;
    e.T.U.OnlineVerbunden = true;
    e.T.Tcp.Leitungen[2].LeitungsStatus = VNetzStoerung;
    static_cast<TAufnahmeSocket&>(*e.T.Tcp.Leitungen[2].Socket).ZustandWert = wsClosed;
    EXPECT_EQ(e.T.Tcp.LeitungsZustand(2), wsConnected);
    e.T.Tcp.Senden(2, 20, "k");
    ASSERT_FALSE(e.T.U.OnlineBefehle.empty());
    EXPECT_EQ(e.T.U.OnlineBefehle.back().second.substr(0, 19), "DATA RER&1&2&Sitz2&");
}

// The safe forms: a seat acts only for itself, the organiser's messages come only from seat 1.
TEST(TischLinkSicher, MessagesOfTheWrongSenderAreRefused) {
    struct Fall {
        const char* Was;
        bool Organisator;
        int Leitung;
        std::uint8_t Code, V;
        std::string Text;
        bool Angenommen;
    };
    const Fall faelle[] = {
        {"own seat on its line", true, 2, 20, 2, "k", true},
        {"another seat's field on line 2", true, 2, 20, 3, "k", false},
        {"the organiser's seat from a client", true, 2, 20, 1, "k", false},
        {"organiser's code from a client", true, 2, 183, 2, "STx", false},
        {"client receives the organiser's code from seat 1", false, 1, 183, 1, "STx", true},
        {"client receives the organiser's code forged by seat 3", false, 1, 183, 3, "STx", false},
        {"client receives a seat's message forwarded", false, 1, 20, 3, "k", true},
        {"seat outside 1..4", true, 2, 20, 7, "k", false},
        {"a plain name", true, 2, 2, 2, "Beat", true},
        {"a name with a field separator", true, 2, 2, 2, "Be&at", false},
        {"a name with a line end", true, 2, 2, 2, "Beat\r\nX=1", false},
        {"an online name with a field separator", true, 2, 9, 2, "Be&at", false},
        {"client receives a name the organiser hands on for seat 3", false, 1, 54, 3, "Cla", true},
        {"organiser receives a handed-on name from a client", true, 2, 54, 2, "Beat", false},
        {"a client's new name to the organiser", true, 2, 48, 2, "Beat", true},
    };
    for (const Fall& f : faelle) {
        TEinzel e(f.Organisator);
        e.T.Tcp.LeitungDaten(f.Leitung, Paket(1, f.Text, f.Code, f.V, 0));
        e.Alles();
        EXPECT_EQ(e.T.U.Zugestellt.size(), f.Angenommen ? 1u : 0u) << f.Was;
        EXPECT_EQ(e.T.Tcp.AbgewieseneMeldungen, f.Angenommen ? 0 : 1) << f.Was;
        // A refused message is not passed on either.
        if (f.Organisator && !f.Angenommen) {
            EXPECT_TRUE(e.Gesendet(3).empty()) << f.Was;
        }
    }
    // Round trips only of the seat that measured them.
    TEinzel e;
    e.T.Tcp.LeitungDaten(2, Paket(0, "21" + ZahlZuVierBytes(77), 161, 2, 0));
    e.T.Tcp.LeitungDaten(2, Paket(0, "31" + ZahlZuVierBytes(99), 161, 2, 0));
    e.Alles();
    EXPECT_EQ(e.T.Tcp.PingTabelle[2][1], 77u);
    EXPECT_EQ(e.T.Tcp.PingTabelle[3][1], 0u);
    // A client that names another seat as its own moves no line.
    const TLeitungsSocket* vorher = e.T.Tcp.Leitungen[2].Socket.get();
    e.T.Tcp.LeitungDaten(2, Paket(1, "3", 24, 2, 0));
    e.Alles();
    EXPECT_EQ(e.T.Tcp.Leitungen[2].Socket.get(), vorher);
    EXPECT_EQ(e.T.Tcp.AbgewieseneMeldungen, 1);
}

TEST(TischLinkSenden, TheOrganiserForwardsBroadcastsAndAddressedMessages) {
    TEinzel e;
    e.T.Tcp.LeitungDaten(2, Paket(1, "an alle", 20, 2, 0) + Paket(2, "an drei", 21, 2, 3));
    e.Alles();
    EXPECT_EQ(e.Spiel(), (std::vector<std::string>{"2:an alle"}));
    EXPECT_TRUE(e.T.Texte(21).empty());
    const auto g = e.Gesendet(3);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0], "1:20:an alle");
    EXPECT_EQ(g[1], "2:21:an drei");
    for (const auto& s : e.Gesendet(2)) EXPECT_NE(s.substr(2, 3), "20:") << "echoed to its sender";
}

TEST(TischLinkAnzeige, PingsFillTheTableAndColourTheLines) {
    TEinzel e;
    TTcp& t = e.T.Tcp;
    t.PingTimerTick();
    e.Alles();
    std::string ping;
    for (const auto& p : Packete(e.Aus[2]))
        if (p.Meldung.M == MeldungPing) ping = p.Meldung.ARG;
    ASSERT_EQ(ping.size(), 4u);
    e.Uhr.Jetzt += 400;
    t.LeitungDaten(2, Paket(0, ping, 160, 2, 1));
    e.Alles();
    EXPECT_EQ(t.PingTabelle[1][2], 400u);
    t.LeitungDaten(2, Paket(0, "21" + ZahlZuVierBytes(700), 161, 2, 0));
    e.Alles();
    auto bild = t.VerbindungsBild();
    ASSERT_FALSE(bild.Linien.empty());
    const auto& l = bild.Linien.front();
    EXPECT_EQ(l.Rot, 26);  // mean 550 ms: greenish yellow
    EXPECT_EQ(l.Gruen, 255);
    EXPECT_EQ(l.Breite, 5);
    // A seat that never answers shows its waiting time, beyond 3 s a thin pale red line.
    e.Uhr.Jetzt += 27000;
    t.PingTimerTick();
    e.Uhr.Jetzt += 27000;
    t.PingTimerTick();
    EXPECT_GE(t.PingTabelle[1][2], 27000u);
    t.PingTabelle[2][1] = 4000;
    bild = t.VerbindungsBild();
    EXPECT_EQ(bild.Linien.front().Breite, 2);
    EXPECT_EQ(bild.Linien.front().Rot, 255);
    EXPECT_EQ(bild.Linien.front().Gruen, 200);
    // Ping data naming a seat outside 1..4 is ignored.
    t.PingDatenVerarbeiten("51" + ZahlZuVierBytes(5));
    t.PingDatenVerarbeiten("15" + ZahlZuVierBytes(5));
    EXPECT_EQ(t.PingTabelle[1][1], 0u);
}

}  // namespace
TEST(TischLinkSitzordnung, TheDrawTableAndTheOrderReceived) {
    struct Zug {
        int Zeile, Sitz;
        std::array<int, 5> Positionen;
    };
    const Zug zuege[] = {
        {0, 1, {0, 1, 2, 3, 4}},
        {59 % 6, 1, {0, 1, 4, 3, 2}},  // second 59: row 5
        {2, 1, {0, 1, 3, 2, 4}},
        // Another own seat: the order turns until that seat has position 1.
        {0, 3, {0, 3, 4, 1, 2}},
    };
    for (const Zug& z : zuege) EXPECT_EQ(SitzordnungZiehen(z.Zeile, z.Sitz), z.Positionen) << z.Zeile;
    EXPECT_EQ(SitzordnungsText(1, {0, 1, 4, 3, 2}), "11432");

    // Link seat 3 receives "11342": seat 1 sits at 2, seat 2 at 4, itself at 1, seat 4 at 3.
    TEinzel e(false);
    e.T.Tcp.EigenerSitz = 3;
    e.T.Tcp.LeitungDaten(1, Paket(1, "11342", MeldungSitzordnung, 1, 0));
    e.Alles();
    EXPECT_TRUE(e.T.Tcp.SitzordnungFest);
    EXPECT_EQ(e.T.Tcp.SitzordnungText, "11342");
    EXPECT_EQ(e.T.Tcp.SitzPosition, (std::array<int, 5>{0, 2, 4, 1, 3}));
    EXPECT_EQ(e.T.Tcp.PositionSitz, (std::array<int, 5>{0, 3, 1, 4, 2}));
    // An order that leaves a position empty, or too short, changes nothing.
    for (const char* falsch : {"11134", "1123", "1a234"}) {
        e.T.Tcp.SitzordnungUebernehmen(falsch);
        EXPECT_EQ(e.T.Tcp.SitzPosition, (std::array<int, 5>{0, 2, 4, 1, 3})) << falsch;
    }
    // Only the organiser fixes the order.
    TEinzel o;
    o.T.Tcp.LeitungDaten(2, Paket(1, "21432", MeldungSitzordnung, 2, 0));
    o.Alles();
    EXPECT_FALSE(o.T.Tcp.SitzordnungFest);
    EXPECT_EQ(o.T.Tcp.AbgewieseneMeldungen, 1);
}

}  // namespace duzo::network::test
