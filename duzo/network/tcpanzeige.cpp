// Pings and the round-trip table, the link picture's lines, the memory report, the texts of the
// status sheet, and the link's timers driven by the program's clock.

#include <algorithm>
#include <cmath>

#include "duzo/network/tcp.h"

namespace duzo::network {

namespace {

// Due by the clock (the tick wraps like the Windows one).
bool Faellig(std::uint32_t jetzt, std::uint32_t wann) {
    // The unsigned difference is read as signed, so the test holds across the wrap: with jetzt = 5
    // and wann = 0xFFFFFFFB the difference is 10, and the time counts as reached. It is right as
    // long as the two lie less than 2^31 ticks apart.
    return static_cast<std::int32_t>(jetzt - wann) >= 0;
}

}  // namespace

// Runs on the organiser when a seat asks with the word PNG. The asking seat is only checked for
// range; the values go out to all, one message for each connected seat.
void TTcp::PingWerteSenden(int sitz) {
    if (EigenerSitz != ServerSitz || sitz < 1 || sitz > 4) return;
    const std::uint32_t jetzt = U.TickZahl();
    const int e = EigenerSitz;
    for (int n = 1; n <= 4; ++n) {
        if (n == e || SitzPosition[n] < 1 || SitzPosition[n] > 4 || !IstPositionVerbunden(SitzPosition[n]))
            continue;
        const std::uint32_t hin = PingTabelle[n][e], her = PingTabelle[e][n];
        // The mean of both directions, or the one that is known while the other is still 0: 80 and
        // 120 give 100, 80 and 0 give 80.
        std::uint32_t m = hin != 0 && her != 0 ? (hin + her) / 2 : (hin != 0 ? hin : her);
        // A ping still unanswered counts from when it went out.
        if (PingWartenSeit[n] != 0 && static_cast<std::int32_t>(jetzt - PingWartenSeit[n]) >= 0)
            m = jetzt - PingWartenSeit[n];
        // Our own seat has to be the first digit, because LinkMeldung takes ping data only when
        // that digit is the sender's seat.
        SendenAnAlle(MeldungPingDaten, std::to_string(e) + std::to_string(n) + ZahlZuVierBytes(m), true);
    }
}

// Three steps share the wait marks in PingWartenSeit: send the ping unless the link is idle,
// report the age of waits still open, then open new ones. MeldungPingAntwort sets a mark back to
// 0.
void TTcp::PingSenden() {
    const std::uint32_t jetzt = U.TickZahl();
    std::string stand;
    bool imTakt = true;
    for (int i = 1; i <= 4; ++i) {
        stand += "I" + std::to_string(i) + "=" + std::to_string(Leitungen[i].ZuletztAngenommen) + "-" +
                 std::to_string(Leitungen[i].PeerBestaetigt);
        // PeerBestaetigt follows the peer's POK, so a difference means that the peer has not yet
        // confirmed our acknowledgement of the last packet taken.
        if (Leitungen[i].ZuletztAngenommen != Leitungen[i].PeerBestaetigt) imTakt = false;
    }
    for (int i = 1; i <= 4; ++i)
        stand += "O" + std::to_string(i) + "=" + std::to_string(Leitungen[i].SendeZaehler);
    for (int p = 1; p <= 4; ++p)
        stand += "D" + std::to_string(p) + "=" + (IstPositionVerbunden(p) ? "1" : "0");
    const bool kopienErlaubt = !FKkrGesendet || jetzt - FKkrZeit > 20000;
    // The ping is left out only if all four hold: acknowledgements confirmed, no KKR within the
    // last 20 seconds, no server role, and the same counters and connections as at the last ping.
    // One more packet on one line changes the text and brings the ping back.
    if (!(imTakt && kopienErlaubt && VServerRolle == VSKein && stand == LetzterPingStand)) {
        LetzterPingStand = stand;
        if (EigenerSitz == ServerSitz)
            SendenAnAlle(MeldungPing, ZahlZuVierBytes(jetzt), true);
        else
            Senden(ServerSitz, MeldungPing, ZahlZuVierBytes(jetzt), true);
    }
    if (EigenerSitz < 1 || EigenerSitz > 4) return;
    for (int j = 1; j <= 4; ++j) {
        // Round trips exist only between the organiser and a client, so a client looks at the
        // organiser's entry alone.
        if (j == EigenerSitz || !(EigenerSitz == ServerSitz || j == ServerSitz) || PingWartenSeit[j] == 0)
            continue;
        // A mark ahead of the clock would give a huge unsigned age; the ping timer's interval of
        // 27000 ms stands in for it.
        const std::uint32_t w =
            Faellig(jetzt, PingWartenSeit[j]) ? jetzt - PingWartenSeit[j] : static_cast<std::uint32_t>(27000);
        PingTabelle[EigenerSitz][j] = w;
        const std::string text = std::to_string(EigenerSitz) + std::to_string(j) + ZahlZuVierBytes(w);
        PingDatenVerarbeiten(text);
        SendenAnAlle(MeldungPingDaten, text, true);
    }
    // This must come after the report above, or a wait opened now would be reported at once as 0
    // ms. A mark already running keeps its start, so its age goes on growing.
    for (int j = 1; j <= 4; ++j)
        if (j != EigenerSitz && (EigenerSitz == ServerSitz || j == ServerSitz) && PingWartenSeit[j] == 0)
            PingWartenSeit[j] = jetzt;
}

void TTcp::PingDatenVerarbeiten(std::string_view text) {
    // Two seat digits and four value bytes are needed. The digits come from the peer and are
    // range-checked before they index the table: "13" with the value 120 sets PingTabelle[1][3] to
    // 120.
    if (text.size() < 6) return;
    const int a = text[0] - '0', b = text[1] - '0';
    if (a < 1 || a > 4 || b < 1 || b > 4) return;
    PingTabelle[a][b] = Wort32(text, 2);
    U.VerbindungsBildZeichnen(11);
}

void TTcp::SpeicherMelden() {
    if (EigenerSitz < 1 || EigenerSitz > 4) return;
    const int d = U.FreierSpeicherProzent();
    // The percentage goes out only when it has changed; the RA! warning below has its own clock
    // and can repeat at an unchanged value.
    if (d != SpeicherProzent[EigenerSitz]) {
        SpeicherProzent[EigenerSitz] = d;
        SendenAnAlle(MeldungWort, "RAM" + std::to_string(d), true);
    }
    const std::uint32_t jetzt = U.TickZahl();
    const std::string name = U.SpielerName(1);
    // At 0 percent the warning may repeat after 10 minutes, at 1 or 2 percent after an hour. The
    // first one does not wait, since RaGemeldet is still false.
    const std::uint32_t frist = d == 0 ? 600000 : 3600000;
    if (!name.empty() && d <= 2 && (!RaGemeldet || jetzt - RaZeit > frist)) {
        SendenAnAlle(MeldungWort, "RA!" + name, true);
        RaZeit = jetzt;
        RaGemeldet = true;
    }
}

void TTcp::ProblemMarkeSetzen(std::string_view text) {
    const std::size_t a = text.find('&');
    if (a == std::string_view::npos) return;
    const std::string name(text.substr(0, a));
    const std::string_view schalter = text.substr(a + 1);
    for (int p = 1; p <= 4; ++p)
        if (U.SpielerName(p) == name) {
            // The name itself is stored as the mark, because HatProblemMarke searches by name.
            // Anything but a leading "1" clears it.
            ProblemMarke[p] = schalter.substr(0, 1) == "1" ? name : std::string();
            break;
        }
    U.VerbindungsBildZeichnen(12);
}

bool TTcp::HatProblemMarke(int position) {
    if (position < 1 || position > 4) return false;
    const std::string name = U.SpielerName(position);
    // Unset marks are empty strings, so a position without a name would match them if the name
    // were not tested first. Entry 0 is no position and is left out.
    return !name.empty() &&
           std::find(ProblemMarke.begin() + 1, ProblemMarke.end(), name) != ProblemMarke.end();
}

std::string TTcp::SocketStatusText(int leitung) {
    if (!IstNetzSpiel() || !GueltigeLeitung(leitung)) return {};
    const auto& s = Leitungen[leitung].Socket;
    return s ? SocketZustandName(s->Zustand()) : "ERROR";
}

std::string TTcp::SendePufferAuflisten(int leitung) {
    if (!GueltigeLeitung(leitung)) return {};
    std::string text;
    for (const auto& p : Leitungen[leitung].SendePuffer) {
        const std::string_view b = p.Bytes;
        // The length N counts the header but not the trailer. An entry too short for its header or
        // its stated length ends the whole listing before it is cut.
        if (b.size() < PaketKopf) break;
        const std::uint16_t N = Wort16(b, 1);
        if (b.size() < N) break;
        const TMeldungGelesen g = MeldungDecodieren(b.substr(PaketKopf, N - PaketKopf));
        const NEWmeldtype& m = g.Meldung;
        text += "PAK " + std::to_string(p.Nummer) + "  L=" + std::to_string(m.L) +
                " M=" + std::to_string(m.M) + " V=" + std::to_string(m.V) + " A=" + std::to_string(m.A) +
                " ARG=" + m.ARG + " MD5=" + m.MD5 + "\r\n";
    }
    return text;
}

std::string TTcp::Statusblatt() {
    std::string s = "Verbunden:";
    for (int i = 1; i <= 4; ++i) s += " " + std::to_string(i) + "=" + (IstSitzVerbunden(i) ? "1" : "0");
    s += "\r\nEigener Sitz: " + std::to_string(EigenerSitz) + "  Phase: " + std::to_string(VerbindungsPhase) +
         "  Listenport: " + ListenPortText + "\r\n";
    for (int i = 1; i <= 4; ++i) {
        const TLeitung& l = Leitungen[i];
        s += "Leitung " + std::to_string(i) + " " + SitzNamen[i] + ": " + VStatusName(l.LeitungsStatus) +
             " " + SocketStatusText(i) + " gesendet=" + std::to_string(l.SendeZaehler) +
             " quittiert=" + std::to_string(l.QuittiertBis) +
             " empfangen=" + std::to_string(l.ZuletztAngenommen) + " Bytes=" + std::to_string(l.BytesGesamt) +
             "/" + std::to_string(l.BytesSocket) + "/" + std::to_string(l.BytesRelais) +
             " Fehler=" + std::to_string(l.FehlerZahl) + " Verlauf=" + l.StatusVerlauf +
             " Spur=" + l.Fehlerspur + " Parse=" + l.LetzterParseTrace + "\r\n";
        s += SendePufferAuflisten(i);
    }
    s += "Abgewiesen: " + std::to_string(AbgewieseneMeldungen) + "\r\n";
    return s;
}

TVerbindungsBild TTcp::VerbindungsBild() {
    TVerbindungsBild bild;
    if (!IstNetzSpiel()) return bild;
    for (int p = 2; p <= 4; ++p)
        for (int q = 1; q < p; ++q) {
            // The picture is laid out by position, while the ping table and the lines are indexed
            // by seat. Running q below p visits each pair once, and only pairs with the organiser
            // at one end are drawn.
            const int s = PositionSitz[p], t = PositionSitz[q];
            if (s < 1 || s > 4 || t < 1 || t > 4) continue;
            if (!IstPositionVerbunden(p) || !IstPositionVerbunden(q)) continue;
            if (s != ServerSitz && t != ServerSitz) continue;
            // Summed in 64 bits, because two large 32-bit round trips could overflow before the
            // halving.
            const std::uint64_t m = (static_cast<std::uint64_t>(PingTabelle[s][t]) + PingTabelle[t][s]) / 2;
            TVerbindungsLinie l;
            l.Von = p;
            l.Nach = q;
            if (m < 500) {
                l.Gruen = 255;
            } else if (m < 1000) {
                // Green turns to yellow as red rises: 750 ms gives red 128.
                l.Rot = static_cast<int>(std::lround((m - 500) / 500.0 * 255));
                l.Gruen = 255;
            } else if (m < 3000) {
                l.Rot = 255;
                // Up to 2000 ms the formula gives 255 or more and the clamp below keeps the line
                // yellow; then green falls, with 128 at 2500 ms and 0 just under 3000.
                l.Gruen = static_cast<int>(std::lround((765000.0 - 255.0 * m) / 1000));
            } else {
                // From 3000 ms the red grows paler: 4000 ms gives 100 for green and blue, 5000 ms
                // and more give 200.
                const int k = m <= 5000 ? static_cast<int>(std::lround((m - 3000) / 2000.0 * 200)) : 200;
                l.Rot = 255;
                l.Gruen = l.Blau = std::clamp(k, 0, 200);
            }
            l.Rot = std::clamp(l.Rot, 0, 255);
            l.Gruen = std::clamp(l.Gruen, 0, 255);
            const bool diagonale = (p == 3 && q == 1) || (p == 4 && q == 2);
            l.Breite = m >= 3000 ? 2 : (diagonale ? 4 : 5);
            auto wiederaufbau = [](VStatus v) { return v == VNetzStoerung || v == VWiederaufbau; };
            // A client has no line of its own to another client, so for a link that does not touch
            // position 1 it uses the status the organiser reported.
            if (EigenerSitz != ServerSitz && q != 1 && p != 1) {
                const int andere = s == ServerSitz ? t : s;
                l.Weiss = wiederaufbau(Leitungen[andere].GemeldeterStatus);
            } else {
                // With position 1 at one end, the line is filed under the seat at the other end;
                // otherwise under the end that is not the organiser.
                const int andere = q == 1 ? s : (s == ServerSitz ? t : s);
                l.Weiss = wiederaufbau(Leitungen[andere].LeitungsStatus);
            }
            l.HalbWeissVon = HatProblemMarke(p);
            l.HalbWeissNach = HatProblemMarke(q);
            bild.Linien.push_back(l);
        }
    for (int p = 1; p <= 4; ++p) {
        if (!IstPositionVerbunden(p)) continue;
        // A problem mark takes precedence over the organiser's own marking.
        const int art = HatProblemMarke(p) ? 2 : (PositionSitz[p] == ServerSitz ? 1 : 0);
        bild.Rechner.push_back({p, art});
    }
    return bild;
}

// ---------------------------------------------------------------- timers

void TTcp::Takt() {
    // Each timer below is set anew from the present time before its tick runs, so a clock that
    // comes late causes one tick and not a burst to catch up.
    if (!FBereit) return;
    const std::uint32_t jetzt = U.TickZahl();
    if (Faellig(jetzt, FResendNaechster)) {
        FResendNaechster = jetzt + 5000;
        ResendTimerTick();
    }
    // No new time is set here: DummyTimerTick switches itself off and, if an error is still too
    // young, on again.
    if (FDummyTimerAn && Faellig(jetzt, FDummyNaechster)) DummyTimerTick();
    if (FWiederaufbauTimerAn && Faellig(jetzt, FWiederaufbauNaechster)) {
        FWiederaufbauNaechster = jetzt + 10000;
        WiederaufbauTimerTick();
    }
    if (Faellig(jetzt, FPingNaechster)) {
        FPingNaechster = jetzt + 27000;
        PingTimerTick();
    }
}

void TTcp::ResendTimerTick() {
    if (!FBereit || !IstNetzSpiel()) return;
    const std::uint32_t jetzt = U.TickZahl();
    for (int i = 1; i <= 4; ++i) {
        if (i == EigenerSitz || !IstPositionVerbunden(SitzPosition[i])) continue;
        TLeitung& l = Leitungen[i];
        // A half packet that never completes is dropped.
        if (!l.EmpfangsPuffer.empty() && jetzt - l.LetzteDatenZeit >= HalbesPaketFrist) UeberlaufMelden(i, 6);
        bool erneuert = false;
        const std::uint32_t still =
            Faellig(jetzt, l.LetzteEmpfangsZeit) ? jetzt - l.LetzteEmpfangsZeit : 15000;
        // With ticks every 5 seconds, a silent line has its acknowledgement renewed at every third
        // one: 5000 and 10000 ms after the last renewal are below 12000, 15000 is not.
        if (still >= 15000 && l.ZuletztAngenommen != 0 && jetzt - l.LetzteQuittungErneuert >= 12000) {
            l.LetzteQuittungErneuert = jetzt;
            QuittungAnfordern(i, l.ZuletztAngenommen, true);
            erneuert = true;
        }
        // The front packet is the oldest one not acknowledged, so its age alone decides whether to
        // resend.
        if (!l.SendePuffer.empty() && PaketAlter(l, l.SendePuffer.front().Nummer, jetzt) > 4999) {
            TimerResend(i);
            // Skipped if the silence check above has already posted the same acknowledgement.
            if (!erneuert) QuittungAnfordern(i, l.ZuletztAngenommen, true);
            SendenAnAlle(MeldungWort, "KKR", true);
            // The peers set these two on receiving KKR; the sender has to do it for itself. They
            // hold KkrSperre closed and keep PingSenden from leaving out pings.
            FKkrZeit = jetzt;
            FKkrGesendet = true;
        }
    }
}

bool TTcp::KkrSperre(std::uint32_t jetzt) {
    if (!FKkrGesendet) return false;
    // A mark later than the clock, as after a wrap, is moved to now, so the lock starts over
    // instead of being judged by a huge difference.
    if (jetzt < FKkrZeit) {
        FKkrZeit = jetzt;
        return true;
    }
    if (jetzt - FKkrZeit <= 19999) return true;
    // Asking also ends the lock: a mark of 10000 still locks at 29999 and is cleared at 30000.
    FKkrGesendet = false;
    return false;
}

std::size_t TTcp::SendePufferBytes(int sitz) const {
    if (sitz < 1 || sitz > 4) return 0;
    std::size_t n = 0;
    for (const auto& p : Leitungen[sitz].SendePuffer) n += p.Bytes.size();
    return n;
}

void TTcp::DummyTimerTick() {
    // Off first, so the early returns leave it off; the loop turns it on again only for an error
    // that must still wait.
    FDummyTimerAn = false;
    if (EigenerSitz != ServerSitz || !IstNetzSpiel() || U.OnlineClientStatus() != 2) return;
    const std::uint32_t jetzt = U.TickZahl();
    for (int i = 1; i <= 4; ++i) {
        if (i == EigenerSitz || !IstPositionVerbunden(SitzPosition[i])) continue;
        TLeitung& l = Leitungen[i];
        // An error matters only while the line stands where it stood when the error was noted, or
        // has taken nothing yet. Once later packets were accepted, it is passed over.
        if (l.Fehler.Art == -1 || !(l.ZuletztAngenommen == 0 || l.ZuletztAngenommen == l.Fehler.Wert))
            continue;
        // The 10 ms of slack let a tick that comes slightly early still count as the full second:
        // an error 990 ms old is reported, one of 400 ms waits for another tick.
        if (jetzt - l.Fehler.Zeit < 1000 - 10) {
            FDummyTimerAn = true;
            FDummyNaechster = jetzt + 1000;
            continue;
        }
        Info("Datenstromfehler C zu " + Name(i) + " T=" + std::to_string(l.Fehler.Art) +
             " P=" + std::to_string(l.Fehler.Wert));
        DatenStromFehlerMelden(l.Fehler.Art, i);
        // Emptied after the report, so the next tick does not report the same error again.
        l.Fehler = {};
    }
}

void TTcp::WiederaufbauTimerTick() {
    if (EigenerSitz == ServerSitz || Leitungen[1].LeitungsStatus != VNetzStoerung) return;
    Info("Netzstörung zum Spielorg.PC - Wir suchen unseren Server");
    U.SendeAnOnlineClient(230, std::to_string(EigenerSitz));
}

void TTcp::PingTimerTick() {
    PingSenden();
    SpeicherMelden();
}

}  // namespace duzo::network
