/*
 * Talks to the room server, one job per connection, and runs the info channel that exchanges small
 * framed messages with a server or with linked players. ServerJobSenden stores a job and connects;
 * the server's HELLO releases the job, and its answers come back through DatenAngekommen to
 * NachrichtVerarbeiten until a BYE, an error, a hang-up or the deadline ends the exchange. FOffen
 * says whether a job is running, and Beenden is the common way to stop one. A log-on counts as
 * confirmed only when a BYE carries its job number. The info channel has its own readers in FInfo,
 * number 0 for the own socket and slot + 1 for a player.
 */
#include "kvonline/lobby/raumserver.h"

#include <cmath>

#include "common/ansitext.h"
#include "common/texte.h"
#include "platform/clock.h"

namespace kvonline::lobby {

namespace {

// "host" or "host:port" of the setting.
void AdresseTeilen(const std::string& einstellung, std::string& host, int& port) {
    // The whole setting is the host unless a valid port follows the last colon: "host:8000" gives
    // "host" and 8000, while "host:70000" stays in one piece with the default port.
    host = einstellung;
    port = kRaumServerPort;
    const std::size_t p = einstellung.rfind(':');
    int n = 0;
    if (p != std::string::npos && common::GanzeZahlLesen(einstellung.substr(p + 1), n) && n > 0 &&
        n < 65536) {
        host = einstellung.substr(0, p);
        port = n;
    }
}

}  // namespace

// The sockets and the timer call back into this object through the captured this, so it must stay
// at its address while the events are set.
TRaumServer::TRaumServer(peer::TNetzDienste& dienste, peer::TPeerNetz& netz, TRaeume& raeume,
                         TRaumServerDienste& lobby)
    : D(dienste), N(netz), R(raeume), L(lobby) {
    platform::LineEvents e;
    e.connected = [this] { Verbunden(); };
    e.data = [this](const std::string& bytes) { DatenAngekommen(bytes); };
    e.closed = [this] { Geschlossen(); };
    e.error = [this](int code, const std::string& text) { Fehler(code, text); };
    ServerSock.SetEvents(std::move(e));
    serversocktimer.OnTimer = [this] { FristAbgelaufen(); };
    platform::LineEvents i;
    i.connected = [this] {
        // A new connection starts unproven: what an earlier one left in the buffers is dropped
        // before the probe goes out, and InfoDatenEmpfangen waits for the READY.
        InfoTestAktiv = false;
        FInfo[0].Leeren();
        FInfoVorab.clear();
        getinfosock.Send(kInfoProbe);
    };
    i.data = [this](const std::string& bytes) { InfoDatenEmpfangen(-1, bytes); };
    i.closed = [this] {
        InfoTestAktiv = false;
        FInfo[0].Leeren();
    };
    getinfosock.SetEvents(std::move(i));
}

TRaumServer::~TRaumServer() {
    // The events are taken away first, so that a socket closing during its own destruction does
    // not call a method of an object already going away.
    ServerSock.SetEvents({});
    getinfosock.SetEvents({});
}

// ---------------------------------------------------------------- the session

void TRaumServer::RaumServerSitzungZuruecksetzen() {
    LogonZuruecksetzen();
    FLeser.Leeren();
    InfoPufferLeeren();
    R.RaumListenLeeren();
}

void TRaumServer::LogonZuruecksetzen() {
    RaumServerAngemeldet = false;
    // The job number is emptied so that a late BYE to an earlier log-on cannot confirm the new
    // session. The time 0 lifts the waiting time, and the hour -1 differs from every real hour.
    LogonJobNummer.clear();
    LogonGesendetUm = 0;
    LogonStunde = -1;
}

// An unknown entry time, or one ahead of the tick count, counts as a full day. The result lies
// between 0 and 86400, so the hour made from it runs from 0 to 24.
int TRaumServer::SekundenSeitRaumEintritt() const {
    const std::uint64_t jetzt = platform::tickCount64();
    if (N.RaumEintritt == 0 || jetzt < N.RaumEintritt) return 86400;
    return static_cast<int>(std::min<std::uint64_t>((jetzt - N.RaumEintritt) / 1000, 86400));
}

void TRaumServer::RaumServerLogon() {
    try {
        if (!D.IstOnline() || !N.EigeneNummerGueltig()) return;
        const peer::TSpielerin& e = N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)];
        TLogonDaten d;
        d.Name = e.Name;
        d.Raum = e.Raum;
        d.WanIP = e.WanIP;
        d.LanIP = e.LanIP;
        d.Port = e.Port;
        // The client reports itself as a server when the setting says so or when its own slot has
        // no C mark.
        d.Server = D.WerteDatei().ReadBool("Server", "YES", false) || !e.CMarke;
        d.StartRaum = R.StartRaum;
        d.TimeCode = D.WerteDatei().ReadString("Einstellungen", "TimCo", "");
        const int nummer = ServerJobSenden(LogonJob(d));
        // ServerJobSenden returns 0 while the program closes; the empty text then keeps any BYE
        // from matching.
        LogonJobNummer = nummer > 0 ? std::to_string(nummer) : std::string();
        LogonStunde = SekundenSeitRaumEintritt() / 3600;
        // Set whether or not the connection comes about, so a failed attempt also waits before
        // RaumServerLogonPruefen repeats it.
        LogonGesendetUm = D.ServerZeitGMT();
    } catch (...) {
        D.ExceptionProtokollieren("RaumServerLogon");
    }
}

void TRaumServer::RaumServerLogonPruefen() {
    try {
        if (!D.IstOnline() || !N.EigeneNummerGueltig()) return;
        const int stunde = SekundenSeitRaumEintritt() / 3600;
        // Confirmed once an hour in the room.
        if (stunde != LogonStunde) RaumServerAngemeldet = false;
        // The own count is filled by TRaeume::AnzahlLeuteSenden; while it is 0 no log-on goes out.
        if (RaumServerAngemeldet || N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)].Leute == 0)
            return;
        // Whole seconds of the age, read from milliseconds: a day's fraction is not exact.
        const long long alterMs = std::llround((D.ServerZeitGMT() - LogonGesendetUm) * 86400000.0);
        // A negative age, after the clock was set back, or one of a day and more does not hold the
        // log-on up.
        if (LogonGesendetUm != 0 && alterMs >= 0 && alterMs < 86400000LL &&
            alterMs / 1000 < kLogonWiederholung)
            return;
        RaumServerLogon();
    } catch (...) {
        D.ExceptionProtokollieren("RaumServerLogonPruefen");
    }
}

void TRaumServer::RaumServerLogoff() {
    try {
        if (!D.IstOnline() || !N.EigeneNummerGueltig()) return;
        D.ProtokollZeile(0, "meldemichbeimserverab");
        // A new job would cut off the one still running, so the log-off gives way to it and is not
        // made up for later.
        if (VerbindungOffen()) {
            D.ProtokollZeile(0, "keine Abmeldung: Socket nicht geschlossen");
            return;
        }
        ServerJobSenden(LogoffJob(N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)].Name));
    } catch (...) {
        D.ExceptionProtokollieren("RaumServerLogoff");
    }
}

void TRaumServer::RaumServerListeSenden() {
    try {
        std::vector<TListenMitglied> mitglieder;
        for (int i = 0; i < peer::kSlots; ++i) {
            const peer::TSpielerin& s = N.Spielerinnen[static_cast<std::size_t>(i)];
            // The list names linked players of the current room without a C mark; an unknown name,
            // empty or beginning with "?", is left out.
            if (s.Name.empty() || s.Name[0] == '?' || s.Raum != N.AktuellerRaum || !N.SlotVerbunden(i) ||
                s.CMarke)
                continue;
            mitglieder.push_back({s.Name, s.WanIP, s.LanIP, s.Port});
        }
        ServerJobSenden(ServerListeJob(R.StartRaum, N.AktuellerRaum, mitglieder));
    } catch (...) {
        D.ExceptionProtokollieren("RaumServerListeSenden");
    }
}

void TRaumServer::RaumDatenAnfordern() {
    if (D.IstOnline()) ServerJobSenden(RaumDatenJob(R.StartRaum));
}

void TRaumServer::Schliessen() {
    Beenden();
    getinfosock.Close();
    InfoTestAktiv = false;
    FInfo[0].Leeren();
}

// ---------------------------------------------------------------- one exchange

int TRaumServer::ServerJobSenden(const std::string& job) {
    // While the program closes no job starts. The 0 is never a job's number, as the counter is
    // raised before its first use.
    if (D.SchliessenSchritt() != 0) {
        JobZaehler = 0;
        return 0;
    }
    try {
        // Must come before RaumServerAuftrag is replaced, because AuftragsName reads the job's
        // name from there.
        if (FOffen)
            D.ProtokollZeile(0, "Raumserver: " + AuftragsName() + " abgebrochen, der nächste Auftrag folgt");
        ++JobZaehler;
        RaumServerAuftrag = MitJobNummer(job, JobZaehler);
        // Ends the old exchange before the new one is marked open; in the other order it would
        // clear FOffen and stop the timer of the new job.
        Beenden();
        // Only the room data may be long; every other answer is a short BYE.
        FLeser.HoechstLaenge =
            job.rfind("JOB=GETRAUMDATEN&", 0) == 0 ? kRaumServerHoechstLaenge : kKurzeAntwortLaenge;
        FOffen = true;
        FAuftragGesendet = false;
        // Runs from before the connecting, so the deadline covers an address that does not respond
        // as well as a server that stays silent.
        serversocktimer.SetEnabled(true);
        std::string host;
        int port = kRaumServerPort;
        AdresseTeilen(L.RaumServerEinstellung(), host, port);
        // After a first success the address reached then is used in place of the setting's host;
        // the port still comes from the setting.
        ServerSock.ConnectToHost(RaumServerAdresse.empty() ? host : RaumServerAdresse, port);
    } catch (...) {
    }
    // The number shows that a job was started, not that it arrived, since a failure to connect
    // returns it too. The proof is a BYE with this number.
    return JobZaehler;
}

std::string TRaumServer::AuftragsName() const {
    const TItems items = ItemsLesen(RaumServerAuftrag);
    return "JOB=" + ItemWert(items, "JOB") + " JOBID=" + ItemWert(items, "JOBID");
}

// Clearing FOffen also ends the loop in DatenAngekommen, and emptying the reader keeps the rest of
// this answer out of the next job's.
void TRaumServer::Beenden() {
    ServerSock.Close();
    FOffen = false;
    serversocktimer.SetEnabled(false);
    FLeser.Leeren();
}

void TRaumServer::Verbunden() {
    if (RaumServerAdresse.empty()) RaumServerAdresse = ServerSock.PeerAddress();
}

void TRaumServer::DatenAngekommen(const std::string& bytes) {
    try {
        // Bytes that arrive after the job has ended belong to nobody and are dropped.
        if (!FOffen) return;
        FLeser.Anhaengen(bytes);
        // Every complete frame now: a BYE behind another frame of the same write still ends the job.
        while (FOffen) {
            std::string text;
            long long laenge = -1;
            switch (FLeser.Naechster(text, laenge)) {
                case TRaumServerLeser::TErgebnis::Unvollstaendig:
                    return;
                case TRaumServerLeser::TErgebnis::KeineZahl:
                    D.ProtokollZeile(0, "Raumserver Fehler: das Längenfeld ist keine Zahl (" +
                                            AuftragsName() + ") - Verbindung geschlossen");
                    // Without a readable length the start of the next frame cannot be found, so
                    // the connection cannot go on.
                    Beenden();
                    return;
                case TRaumServerLeser::TErgebnis::ZuLang:
                    D.ProtokollZeile(0, "Raumserver Fehler: Länge " + std::to_string(laenge) + " über " +
                                            std::to_string(FLeser.HoechstLaenge) + " (" + AuftragsName() +
                                            ") - Verbindung geschlossen");
                    // The bound was set for this kind of job by ServerJobSenden; the frame is
                    // refused by its announced length.
                    Beenden();
                    return;
                case TRaumServerLeser::TErgebnis::Rahmen:
                    NachrichtVerarbeiten(common::AnsiZuUtf8(text));
                    break;
            }
        }
    } catch (...) {
        D.ExceptionProtokollieren("ServerSockDataAvailable");
        Beenden();
    }
}

void TRaumServer::NachrichtVerarbeiten(const std::string& text) {
    if (text.empty()) return;
    if (text == "HELLO") {
        // The job goes once; a second greeting on the same connection gets nothing.
        if (!FAuftragGesendet) {
            FAuftragGesendet = true;
            ServerSock.Send(common::Utf8ZuAnsi(RaumServerAuftrag));
        }
        return;
    }
    const TItems items = ItemsLesen(text);
    const std::string job = ItemWert(items, "JOB");
    if (job == "BYE") {
        const std::string id = ItemWert(items, "JOBID");
        D.ProtokollZeile(0, "BYE => Close ServerSock JOBID=" + id);
        // If the log-on was job 4 and a later job 5 gets its BYE, only the connection ends. The
        // test for an empty number keeps a BYE without JOBID from confirming a log-on that was
        // never numbered.
        if (!LogonJobNummer.empty() && id == LogonJobNummer) {
            RaumServerAngemeldet = true;
            D.ProtokollZeile(0, "Wer ist wo? ServerAnmeldung OK");
        }
        Beenden();
    } else if (job == "RAUMDATEN") {
        // Room data do not end the exchange; the connection stays open for the BYE, or until the
        // deadline.
        R.RaumDatenUebernehmen(text);
        N.TimerOnlineBox.SetEnabled(true);
    }
}

void TRaumServer::Geschlossen() {
    // Still open here means that the server hung up before its BYE. After Beenden the flag is
    // already false, and the close goes unrecorded.
    if (FOffen)
        D.ProtokollZeile(0, "Raumserver hat die Verbindung ohne BYE beendet (" + AuftragsName() + ")");
    FOffen = false;
    serversocktimer.SetEnabled(false);
    FLeser.Leeren();
}

void TRaumServer::Fehler(int code, const std::string& text) {
    if (FOffen)
        D.ProtokollZeile(
            0, "Raumserver nicht erreichbar (" + AuftragsName() + "): " + std::to_string(code) + " " + text);
    Beenden();
}

void TRaumServer::FristAbgelaufen() {
    // Switched off first, so that one job gives one report.
    serversocktimer.SetEnabled(false);
    if (!FOffen) return;
    D.ProtokollZeile(0, "Raumserver Fehler: keine Antwort innerhalb von " +
                            std::to_string(kRaumServerFrist / 1000) + " s (" + AuftragsName() +
                            ") - Auftrag aufgegeben");
    Beenden();
}

// ---------------------------------------------------------------- the info channel

void TRaumServer::InfoVerbindungOeffnen(const std::string& host, int port, const std::string& modus) {
    try {
        getinfosock.Close();
        // Kept for later: the mode decides in InfoPufferAbarbeiten whether a READY is answered
        // with the list of people.
        InfoModus = modus;
        InfoTestAktiv = false;
        FInfo[0].Leeren();
        FInfoVorab.clear();
        getinfosock.ConnectToHost(host, port);
    } catch (...) {
        D.ExceptionProtokollieren("InfoVerbindungOeffnen");
    }
}

void TRaumServer::InfoLinkGeoeffnet(int slot) {
    if (!peer::TPeerNetz::IstGueltigeNummer(slot)) return;
    // Slot 0 uses reader 1, since reader 0 belongs to the own socket. Remains of the slot's
    // previous link must not stand before the new frames.
    FInfo[static_cast<std::size_t>(slot) + 1].Leeren();
    InfoSenden(slot, "READY", "TEST");
}

void TRaumServer::InfoSenden(int index, const std::string& wort, const std::string& daten) {
    try {
        const std::string rahmen = InfoRahmen(common::Utf8ZuAnsi(wort), common::Utf8ZuAnsi(daten));
        if (index == -1) {
            // Without a connection the message is dropped, not kept for later.
            if (getinfosock.IsConnected()) getinfosock.Send(rahmen);
        } else if (peer::TPeerNetz::IstGueltigeNummer(index)) {
            N.InfoRohSenden(index, rahmen);
        }
    } catch (...) {
        D.ExceptionProtokollieren("InfoSenden");
    }
}

void TRaumServer::InfoDatenEmpfangen(int index, const std::string& daten) {
    try {
        // The index picks the reader as index + 1, so -1 to kSlots - 1 are the values that stay
        // inside FInfo.
        if (index < -1 || index >= peer::kSlots) return;
        if (index == -1 && !InfoTestAktiv) {
            // The server's READY may come in pieces; anything else before it is not taken.
            FInfoVorab += daten;
            if (FInfoVorab.size() < kInfoBereit.size()) {
                // A short piece is kept while it matches the beginning of the expected READY; at
                // the first difference it is thrown away, and the next bytes start afresh.
                if (kInfoBereit.substr(0, FInfoVorab.size()) != FInfoVorab) FInfoVorab.clear();
                return;
            }
            if (FInfoVorab.compare(0, kInfoBereit.size(), kInfoBereit) != 0) {
                FInfoVorab.clear();
                return;
            }
            InfoTestAktiv = true;
            // The READY goes to the reader with whatever followed it, so it is handled below as an
            // ordinary frame and no byte behind it is lost.
            FInfo[0].Anhaengen(FInfoVorab);
            FInfoVorab.clear();
        } else {
            FInfo[static_cast<std::size_t>(index) + 1].Anhaengen(daten);
        }
        InfoPufferAbarbeiten(index);
    } catch (...) {
        D.ExceptionProtokollieren("InfoDatenEmpfangen i=" + std::to_string(index));
    }
}

// Takes frames until the rest is incomplete; that rest waits in the reader for the next bytes.
// Both ways of ending the link empty this same reader, so the loop must stop there.
void TRaumServer::InfoPufferAbarbeiten(int index) {
    TInfoLeser& leser = FInfo[static_cast<std::size_t>(index) + 1];
    for (;;) {
        std::string wort, daten;
        const TInfoLeser::TErgebnis e = leser.Naechster(wort, daten);
        if (e == TInfoLeser::TErgebnis::Unvollstaendig) return;
        if (e == TInfoLeser::TErgebnis::Kaputt) {
            D.ProtokollZeile(0, "Info-Verbindung " + std::to_string(index) + ": kaputter Rahmen - beendet");
            InfoVerbindungBeenden(index);
            return;
        }
        wort = common::AnsiZuUtf8(wort);
        if (wort == "READY" && InfoModus == "updateliste") {
            InfoSenden(index, "LISTEDERLEUTE", ListeDerLeuteBauen());
        } else if (wort == "BYE BYE") {
            InfoVerbindungBeenden(index);
            return;
        }
    }
}

void TRaumServer::InfoVerbindungBeenden(int index) {
    // Sent first, while there is still a link to carry the farewell; after the close or the reset
    // of the slot it could not go out.
    InfoSenden(index, "BYE BYE", "");
    if (index == -1) {
        getinfosock.Close();
        InfoTestAktiv = false;
    } else if (peer::TPeerNetz::IstGueltigeNummer(index)) {
        // For a player the whole slot is reset, not just the info channel.
        N.SpielerinInitialisieren(index);
    }
    FInfo[static_cast<std::size_t>(index) + 1].Leeren();
}

void TRaumServer::InfoPufferLeeren() {
    for (TInfoLeser& l : FInfo) l.Leeren();
    FInfoVorab.clear();
}

// Each player takes four fields after the room. With "Anna" linked and "Bert" carrying the C mark,
// the list is "Plausch&Anna&wan&lan&port&Bert&&&&": Bert's three address fields are empty but
// still there, so a reader can count in fours.
std::string TRaumServer::ListeDerLeuteBauen() {
    std::string liste =
        (N.EigeneNummerGueltig() ? N.Spielerinnen[static_cast<std::size_t>(N.EigeneNummer)].Raum
                                 : std::string()) +
        "&";
    for (int i = 0; i < peer::kSlots; ++i) {
        const peer::TSpielerin& s = N.Spielerinnen[static_cast<std::size_t>(i)];
        if (s.Name.empty() || !N.SlotVerbunden(i)) continue;
        liste +=
            s.Name + "&" + (s.CMarke ? std::string("&&&") : s.WanIP + "&" + s.LanIP + "&" + s.Port + "&");
    }
    return liste;
}

}  // namespace kvonline::lobby
