// The slots' sockets and the listener: accepting into free slots, closing with a reason, the
// state changes of a link, broken links in netzfehler.txt, slow and duplicate links.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "common/datumzeit.h"
#include "common/meininifile.h"
#include "common/texte.h"
#include "kvonline/peer/peernetz.h"
#include "kvonline/peer/peerrahmen.h"

namespace kvonline::peer {

bool IstPrivateIP(std::string_view adresse) {
    int teil[4] = {-1, -1, -1, -1};
    std::size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        // The last part has no dot after it and runs to the end of the text.
        const std::size_t ende = i < 3 ? adresse.find('.', pos) : adresse.size();
        if (ende == std::string_view::npos) return false;
        int n = 0;
        if (!common::GanzeZahlLesen(adresse.substr(pos, ende - pos), n) || n < 0 || n > 255) return false;
        teil[i] = n;
        pos = ende + 1;
    }
    return teil[0] == 10 || teil[0] == 127 || (teil[0] == 172 && teil[1] >= 16 && teil[1] <= 31) ||
           (teil[0] == 192 && teil[1] == 168) || (teil[0] == 169 && teil[1] == 254);
}

// Creates the socket of one slot, or of all slots when the number is not valid. Without `neu` an
// existing socket stays as it is; with it the old one is closed and replaced.
void TPeerNetz::SocketsErzeugen(bool neu, int slot) {
    try {
        const auto eins = [&](int i) {
            auto& so = FSockets[static_cast<std::size_t>(i)];
            if (so.s && !neu) return;
            if (so.s) {
                // The handlers go first, so closing the old socket cannot run SlotZustand for a
                // slot that is just getting a new one.
                so.s->SetEvents({});
                so.s->Close();
            }
            so.s = std::make_unique<platform::TcpSocket>();
            so.zustand = TSockZustand::Geschlossen;
            SocketBinden(i);
        };
        if (IstGueltigeNummer(slot))
            eins(slot);
        else
            for (int i = 0; i < kSlots; ++i) eins(i);
        // Until this is set SchliesseVerbindungMitNr does nothing.
        SocketsErzeugt = true;
    } catch (...) {
        D.ExceptionProtokollieren("socketscreaten neu=" + std::to_string(neu) +
                                  " nr=" + std::to_string(slot));
    }
}

// The handlers hold the slot number, not the socket, so they act on whatever socket is in the slot
// when they run. A socket that leaves its slot must therefore lose its handlers first.
void TPeerNetz::SocketBinden(int i) {
    FSockets[static_cast<std::size_t>(i)].s->SetEvents(
        {[this, i] { SlotZustand(i, TSockZustand::Verbunden); },
         [this, i](const std::string& b) { DatenEmpfangen(i, b); },
         [this, i] { SlotZustand(i, TSockZustand::Geschlossen); },
         [this, i](int code, const std::string& text) {
             if (D.SchliessenSchritt() != 0) return;
             if (D.IstOnline()) {
                 // Must come before the close: the report reads the player's entry, which
                 // SlotZustand initialises again.
                 SocketFehlerMeldung(i, "WSOCK-ERR " + std::to_string(code) + ": " + text);
                 D.ProtokollZeile(0, "Socket Error (Socket " + std::to_string(i) +
                                         ") ERR=" + std::to_string(code) + ": " + text);
             }
             // A connect that fails ends here: the slot's link is closed.
             FSockets[static_cast<std::size_t>(i)].s->Close();
             // If Close has already reported the new state, this second call finds it unchanged
             // and returns.
             SlotZustand(i, TSockZustand::Geschlossen);
         }});
}

// Gives 0 while nothing listens, also after ListenerSchliessen or when no port was found.
int TPeerNetz::ListenerPort() const {
    return FListener && FListener->IsListening() ? FListener->Port() : 0;
}

// Picks the address of this PC in the local network. With several adapters the configured one
// counts only if it is among the present addresses; otherwise the first is taken, so a setting for
// a removed adapter does no harm. Without any address it is the loopback address.
std::string TPeerNetz::GetLANIP() {
    const std::vector<std::string> alle = platform::localAddresses();
    if (alle.empty()) return "127.0.0.1";
    if (alle.size() == 1) return alle[0];
    const std::string gewuenscht = D.WerteDatei().ReadString("LANIP", "AdapterIP", "");
    if (std::find(alle.begin(), alle.end(), gewuenscht) != alle.end()) return gewuenscht;
    return alle[0];
}

// Looks up the port for this PC's LAN address in portliste.txt, where each address has a section
// of its own. A missing entry is written with the default, so it can be edited there later. The
// text is returned unchecked; ListenAufDieAnderen falls back to its own default if it is not a
// number.
std::string TPeerNetz::PortAusListe(const std::string& vorgabe) {
    if (!D.WerteDatei().ReadBool("VServer", "LANIPPortListeVerwenden", false)) return vorgabe;
    D.ProtokollZeile(0, "Der Zavudorude soll die \"LAN IP -> Port\" Liste verwenden.");
    D.ProtokollZeile(0, "Diese befindet sich hier: " + D.DatenOrdner() + "portliste.txt");
    common::TMeinIniFile liste(D.DatenOrdner() + "portliste.txt");
    const std::string lan = GetLANIP();
    const std::string port = liste.ReadString(lan, "Port", "");
    D.ProtokollZeile(0, "LocIP=" + lan + ", in der Liste eingetragener Port:" + port);
    if (port.empty()) {
        liste.WriteString(lan, "Port", vorgabe);
        liste.UpdateFile();
        return vorgabe;
    }
    return port;
}

// Opens the listener and publishes its port in ListenPort and the own player's entry. The first
// port tried is the base plus one, 7001 with the default base, unless the port list names another.
// A listener that already runs is kept and only the port is published again.
void TPeerNetz::ListenAufDieAnderen() {
    try {
        int basis = 7000;
        if (!common::GanzeZahlLesen(D.WerteDatei().ReadString("VERBINDUNG", "BASISPORT", "7000"), basis) ||
            basis < 0)
            basis = 7000;
        int port = 0;
        if (!common::GanzeZahlLesen(PortAusListe(std::to_string(basis + 1)), port)) port = basis + 1;
        if (!FListener || !FListener->IsListening()) {
            const std::string adresse =
                D.WerteDatei().ReadBool("LANIP", "Default", true) ? "0.0.0.0" : GetLANIP();
            bool lauscht = false;
            // Up to 100 ports in a row are tried, 7001 to 7100 for the default. The step also runs
            // after a success, so `port` is then one too high and the real number is taken from
            // the listener below.
            for (int versuch = 0; versuch < 100 && !lauscht; ++versuch, ++port) {
                FListener = std::make_unique<platform::TcpListener>();
                D.ProtokollZeile(
                    0, "kvOnline Socket geht auf Listen auf : " + adresse + ":" + std::to_string(port));
                lauscht = FListener->Listen(adresse, port);
                // The mark is set whenever listening starts; SessionAvailable clears it once a
                // connection comes in from outside.
                if (lauscht && EigeneGueltig()) Eigene().CMarke = true;
            }
            if (!lauscht) {
                // No port could be opened: the failed listener is dropped, so ListenerPort gives 0
                // and a later call tries again, and logging in is blocked.
                FListener.reset();
                D.MeldungZeigen(22, true);
                D.AnmeldenErlauben(false);
                return;
            }
            FListener->onNewClient = [this](std::unique_ptr<platform::TcpSocket> s) {
                SessionAvailable(std::move(s));
            };
        }
        ListenPort = std::to_string(FListener->Port());
        if (EigeneGueltig()) Eigene().Port = ListenPort;
        D.ProtokollZeile(0, "Listenport für Meldungen von aussen: " + ListenPort);
    } catch (...) {
        D.ExceptionProtokollieren("ListenAufDieAnderen");
    }
}

// Links already accepted are not touched, since their sockets were moved into the slots.
void TPeerNetz::ListenerSchliessen() {
    if (FListener) FListener->Close();
    FListener.reset();
}

// Searches from the highest slot downwards. The own number is never given out, and a slot that is
// still connecting does not count as free. Gives -1 when nothing is left.
int TPeerNetz::FreierSlot() {
    for (int i = kSlots - 1; i >= 0; --i)
        if (i != EigeneNummer && SockZustand(i) == TSockZustand::Geschlossen) return i;
    return -1;
}

// Refuses a connection that never got a slot, which is why the frame for command 34 is built here
// directly. It carries no reason number, unlike the one from SchliesseVerbindungMitNr.
void TPeerNetz::Ablehnen(std::unique_ptr<platform::TcpSocket> s) {
    s->Send(PeerRahmen(34, ""));
    s->Close();
}

// Takes over an incoming connection: refuse it when offline or full, otherwise prepare the
// player's entry, put the socket into the slot, bind the handlers and then report the link as
// connected. The socket belongs to this method until it is moved into the slot or to Ablehnen.
void TPeerNetz::SessionAvailable(std::unique_ptr<platform::TcpSocket> s) {
    try {
        if (D.SchliessenSchritt() != 0) return;
        if (!D.IstOnline() || !EigeneGueltig()) {
            Ablehnen(std::move(s));
            return;
        }
        const bool warC = Eigene().CMarke;
        const int slot = FreierSlot();
        if (slot < 0) {
            Ablehnen(std::move(s));
            D.ProtokollZeile(0, "SessionAvailable: Kein freier Socket.");
            return;
        }
        SpielerinInitialisieren(slot);
        auto& sp = Spielerinnen[static_cast<std::size_t>(slot)];
        sp.VersuchTick = Jetzt();
        // "?I" marks an unused entry. The slot now gets a provisional name such as "?A97"; the
        // leading "?" tells the other methods that the player is not known yet.
        if (sp.Name == "?I") sp.Name = "?A" + std::to_string(slot);
        sp.Tischbyte1 = sp.Tischbyte2 = sp.Tischbyte3 = 255;
        auto& so = FSockets[static_cast<std::size_t>(slot)];
        // The old socket is destroyed by the assignment below; without handlers it cannot report a
        // state for the new link.
        so.s->SetEvents({});
        so.s = std::move(s);
        so.adresse.clear();
        so.port = 0;
        SocketBinden(slot);
        D.ProtokollZeile(0, "SessionAvailable: Sock-Nr " + std::to_string(slot) + " verbunden.");
        // Read before SlotZustand runs, so the test below uses the address as it was when the
        // connection was accepted.
        const std::string herkunft = so.s->PeerAddress();
        // The socket arrives already connected, so the change of state is reported by hand; this
        // sends the greeting and the own data.
        SlotZustand(slot, TSockZustand::Verbunden);
        // A peer with a public address has reached this client, so it can be reached from outside.
        // The mark is cleared and command 20 goes out to the slots, unless the setting ImmerMitC
        // keeps the mark.
        if (warC && !IstPrivateIP(herkunft) && !D.WerteDatei().ReadBool("VServer", "ImmerMitC", false)) {
            Eigene().CMarke = false;
            for (int i = 0; i < kSlots; ++i) SendeBefehlAn(20, i, "");
            if (D.WerteDatei().ReadBool("VServer", "ServerWillVServer3", false) && !Eigene().VServer)
                VServerEinschalten();
            CRouten.CsMitMitVerbindenSenden();
        }
    } catch (...) {
        D.ExceptionProtokollieren("SessionAvailable");
    }
}

// Closes a link on purpose. The order matters: command 34 with the reason is sent while the link
// is open, then LinkZustand becomes 2, then the socket closes. SlotZustand sees the 2 and neither
// notes the player for a reconnect nor reports a broken link.
void TPeerNetz::SchliesseVerbindungMitNr(int slot, int grund) {
    if (!SocketsErzeugt || !IstGueltigeNummer(slot)) return;
    try {
        SendeBefehlAn(34, slot, std::to_string(grund));
        auto& sp = Spielerinnen[static_cast<std::size_t>(slot)];
        sp.LinkZustand = 2;
        auto& so = FSockets[static_cast<std::size_t>(slot)];
        if (so.zustand != TSockZustand::Geschlossen) {
            if (sp.Name != "?I" && grund != 18)
                D.ProtokollZeile(
                    0, "CloseSock " + std::to_string(slot) + " " + sp.Name + " G=" + std::to_string(grund));
            // The socket layer sends what is queued before it closes.
            so.s->Close();
            SlotZustand(slot, TSockZustand::Geschlossen);
        }
    } catch (...) {
        D.ExceptionProtokollieren("SchliesseVerbindungmitNR n=" + std::to_string(slot) +
                                  " g=" + std::to_string(grund));
    }
}

void TPeerNetz::SchliesseAlleVerbindungen() {
    try {
        // Saved first, because only slots that are still connected get into the file.
        SpeichereVerbindungsDaten(1, false);
        D.ProtokollZeile(0, "Schliesse alle kvOnline Verbindungen.");
        VS.InfoClearVServerInit(1);
        for (int i = 0; i < kSlots; ++i) SchliesseVerbindungMitNr(i, 20);
    } catch (...) {
        D.ExceptionProtokollieren("SchliesseAlleVerbindungen");
    }
}

// Writes the connected peers to the connection file, one line each, and the time and own number to
// the settings. With `reihenfolge` waiting players come first and running games last, without it
// the other way round; open games stay in the middle.
void TPeerNetz::SpeichereVerbindungsDaten(int grund, bool reihenfolge) {
    if (!EigeneGueltig()) return;
    try {
        // A client banned or stopped by an administrator keeps no connection file (kvonline/community).
        D.ProtokollZeile(0, "Speichere IP Liste g=" + std::to_string(grund) + AktuellerRaum);
        if (!D.IstOnline() || Eigene().WanIP.empty()) return;
        auto& werte = D.WerteDatei();
        werte.WriteBool("Server", "YES", !Eigene().CMarke);
        D.ProtokollZeile(0, "SpeichereVerbindungsDaten");
        // Aligns right and cuts what is too long: port 7001 in a column of 10 gets six blanks in
        // front. A line is 4 + 20 + 20 + 10 = 54 characters and the line end.
        const auto spalte = [](const std::string& t, std::size_t breite) {
            return t.size() >= breite ? t.substr(0, breite) : std::string(breite - t.size(), ' ') + t;
        };
        const auto zeile = [&](int nr, const std::string& wan, const std::string& lan,
                               const std::string& port) {
            return spalte(std::to_string(nr), 4) + spalte(wan, 20) + spalte(lan, 20) + spalte(port, 10) +
                   "\r\n";
        };
        std::string inhalt;
        const TStatus gruppen[3] = {reihenfolge ? TStatus::Warten : TStatus::SpielLaeuft,
                                    TStatus::OffenesSpiel,
                                    reihenfolge ? TStatus::SpielLaeuft : TStatus::Warten};
        for (const TStatus g : gruppen)
            for (int i = 0; i < kSlots; ++i) {
                const auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
                const auto& so = FSockets[static_cast<std::size_t>(i)];
                // Left out are the own slot, slots without a link and players with CMarke set.
                // Each peer matches at most one of the three groups, so it is listed once.
                if (i == EigeneNummer || !SlotVerbunden(i) || sp.CMarke || sp.Status != g) continue;
                const std::string adresse = so.s->PeerAddress();
                if (adresse.empty() || so.s->PeerPort() == 0) continue;
                inhalt += zeile(i, adresse, sp.LanIP, std::to_string(so.s->PeerPort()));
            }
        const std::string datei = VerbindungsDatei();
        std::error_code ec;
        if (inhalt.empty() && std::filesystem::exists(datei, ec)) {
            // Without any peer the last file stays while it is young enough for a fast reconnect.
            const auto alter =
                std::filesystem::file_time_type::clock::now() - std::filesystem::last_write_time(datei, ec);
            if (alter > std::chrono::minutes(30)) std::filesystem::remove(datei, ec);
        } else {
            // The own line closes the list. It also stands alone when there is no peer and no
            // earlier file.
            inhalt += zeile(EigeneNummer, Eigene().WanIP, Eigene().LanIP, Eigene().Port);
            std::filesystem::create_directories(D.DatenOrdner() + "tempFiles", ec);
            const std::string temp = D.DatenOrdner() + "tempFiles/tempf.txt";
            {
                // The stream lives only in this block, so the file is flushed and closed before it
                // is renamed over the old list.
                std::ofstream aus(temp, std::ios::binary | std::ios::trunc);
                aus << inhalt;
            }
            std::filesystem::rename(temp, datei, ec);
        }
        const common::TDateTime jetzt = D.ServerZeitGMT();
        // Times count in days, so 1.0 / 24 is one hour. After a longer pause the section with its
        // entries per room is dropped before the new values are written. Without a stored time the
        // difference is 0 and nothing is erased.
        if (jetzt - werte.ReadDateTime("Conn", "Last", jetzt) > 1.0 / 24) werte.EraseSection("Conn");
        werte.WriteDateTime("Conn", "Last", jetzt);
        werte.WriteDateTime("Conn", "Last_" + AktuellerRaum, jetzt);
        werte.WriteInteger("Conn", AktuellerRaum + "EigeneNummer", EigeneNummer);
        werte.WriteString("ConnT", "TickC", std::to_string(Jetzt()));
        // "DeltaT" and "CStart", the PC's start time and the clock base, are the synchronised clock's.
        werte.UpdateFile();
    } catch (...) {
        D.ExceptionProtokollieren("SpeichereVerbindungsDaten");
    }
}

// The state-change handler of every slot socket.
void TPeerNetz::SlotZustand(int s, TSockZustand neu) {
    auto& so = FSockets[static_cast<std::size_t>(s)];
    const TSockZustand alt = so.zustand;
    // A close can be reported twice, by the socket and by the method that closed it; only the
    // first report does the work.
    if (alt == neu) return;
    // Stored before any of the work below, so a nested report of the same state ends at the test
    // above.
    so.zustand = neu;
    if (D.SchliessenSchritt() != 0) return;
    try {
        if (!D.IstOnline()) {
            D.ProtokollZeile(0, "s=0 kvOnline Socket " + std::string(SocketStatusName(alt)) + " -> " +
                                    SocketStatusName(neu));
            // While offline nothing is sent or noted for a reconnect; the entry is only cleared.
            if (neu == TSockZustand::Geschlossen) SpielerinInitialisieren(s);
            return;
        }
        auto& sp = Spielerinnen[static_cast<std::size_t>(s)];
        if (neu == TSockZustand::Verbunden) {
            SetzeStatusVon(s, TStatus::Warten, 24);
            sp.VerbundenSeit = D.ServerZeitGMT();
            sp.VerbindungsPort = std::to_string(so.s->PeerPort());
            if (EigeneGueltig()) {
                static std::mt19937 zufall{std::random_device{}()};
                // The remainder lies between 0 and 2147483646 and so always fits into the signed
                // field.
                sp.Kontrollnummer = static_cast<std::int32_t>(zufall() % 2147483647u);
                SendeBefehlAn(98, s, "CONN OK&" + std::to_string(sp.Kontrollnummer));
            }
            SendeMeineDaten(s);
            LinkGab = true;
            VS.VSNeuerSpieler(s);
        } else if (neu == TSockZustand::Geschlossen) {
            // This and the next call need the player's name, so they come before the entry is
            // initialised again.
            if (!D.AbmeldenLaeuft()) CAbgangMelden(s);
            VS.VSSpielerinClose(sp.Name);
            // A 1 here means the link was not closed by SchliesseVerbindungMitNr, which would have
            // set 2.
            if (sp.LinkZustand == 1) {
                // Copies, because `sp` refers to the entry that is initialised again before the
                // values are used for the last time.
                const std::string name = sp.Name, port = sp.Port, raum = sp.Raum;
                const bool gleicherRouter = EigeneGueltig() && sp.WanIP == Eigene().WanIP;
                // Behind the same router both show the same WAN address, so the reconnect goes to
                // the LAN address instead.
                const std::string adresse = gleicherRouter ? sp.LanIP : sp.WanIP;
                if (!sp.CMarke) ReconnectMerken(name, adresse, port);
                SocketFehlerMeldung(s, "KEIN BB Signal");
                SpielerinInitialisieren(s);
                // Only a player with a known name who was in the own room is noted for a new
                // connection.
                if (EigeneGueltig() && !name.empty() && name[0] != '?' && raum == Eigene().Raum)
                    TriggerConnectionVormerken(name, adresse, port, "sockclosed");
            } else {
                SpielerinInitialisieren(s);
            }
            platform::PostMessage(FFenster, WM_PROCAUSFUEHREN, 8, 0);
        }
        // The last link gone: the C players known through it go, and the own C information is sent
        // again once links exist.
        const int verbundene = AnzahlVerbundene();
        // Comparing with the count of the last call lets this run once, when the number drops to
        // 0, and not at each change while there are no links.
        if (verbundene == 0 && FVerbundeneZuletzt > 0) {
            CInfoGesendet = false;
            for (int i = 0; i < kSlots; ++i) CRouten.CSpielerinInitialisieren(i);
        }
        FVerbundeneZuletzt = verbundene;
        TimerOnlineBox.SetEnabled(true);
        bool geaendert = false;
        if (VerbindungsProblem(geaendert)) {
            // The change flag keeps the message and the reconnect from repeating while the problem
            // lasts, and nothing is done in the first 10 seconds after the login.
            if (LinkGab && geaendert && Jetzt() - LoginTick > 10000) {
                D.SendeAnDuzo(249, "1");
                D.ProtokollZeile(
                    0, "Deine Internetleitung ist momentan gestört.\nVerbinde wieder mit dem Internet.");
                D.DirekteServerVerbindungHerstellen();
            } else if (!LinkGab && geaendert) {
                D.SendeAnDuzo(249, "0");
            }
        }
        // The own people count is the room server's (kvonline/lobby, AnzahlLeute).
    } catch (...) {
        D.ExceptionProtokollieren("WSocket1ChangeState s=" + std::to_string(s));
    }
}

// Tells the other connected players with CMarke set, by command 49, that the player in slot s is
// gone. It needs that player's entry intact and does nothing if the own mark is set, the player is
// unknown, or the same name still has another open slot.
void TPeerNetz::CAbgangMelden(int s) {
    try {
        if (!EigeneGueltig() || Eigene().CMarke || !IstGueltigeNummer(s)) return;
        const auto& sp = Spielerinnen[static_cast<std::size_t>(s)];
        if (!sp.CMarke || sp.Name.empty() || sp.Name[0] == '?') return;
        for (int i = 0; i < kSlots; ++i)
            if (i != s && SockZustand(i) != TSockZustand::Geschlossen && Name(i) == sp.Name) return;
        // Both forms of the lookup are asked, and one naming the own number is enough; otherwise
        // this client stays silent.
        if (Routen.ChatServerSlot(-1, false) != EigeneNummer &&
            Routen.ChatServerSlot(-1, true) != EigeneNummer)
            return;
        for (int i = 0; i < kSlots; ++i)
            if (i != s && SlotVerbunden(i) && Spielerinnen[static_cast<std::size_t>(i)].CMarke)
                SendeBefehlAn(49, i, sp.Name);
    } catch (...) {
        D.ExceptionProtokollieren("CAbgangMelden s=" + std::to_string(s));
    }
}

// Decides whether a broken link is worth an entry in netzfehler.txt. A player without a known name
// counts if the WAN address is known; other players count only if the link was working and their
// game was running. It must be called before the link is marked as closing or its entry cleared.
void TPeerNetz::SocketFehlerMeldung(int slot, const std::string& text) {
    const std::string datei = D.DatenOrdner() + "netzfehler.txt";
    if (IOFehlerNetzfehler >= 2) {
        D.ProtokollZeile(0, "Ignoriere " + datei + ", da zwei I/O Error aufgetreten sind.");
        return;
    }
    if (!IstGueltigeNummer(slot) || !D.IstOnline() || !EigeneGueltig() || D.SchliessenSchritt() != 0) return;
    const auto& sp = Spielerinnen[static_cast<std::size_t>(slot)];
    bool melden = false;
    if (!sp.Name.empty() && sp.Name[0] == '?') {
        melden = !sp.WanIP.empty();
    } else if (sp.LinkZustand == 1 && sp.Status == TStatus::SpielLaeuft) {
        melden = true;
        // If the same player still has another working link with a running game, the loss of this
        // one is not reported.
        for (int i = 0; i < kSlots; ++i)
            if (i != slot && SlotVerbunden(i) && Spielerinnen[i].Name == sp.Name &&
                Spielerinnen[i].LinkZustand == 1 && Spielerinnen[i].Status == TStatus::SpielLaeuft)
                melden = false;
    }
    if (melden) NetzfehlerSchreiben(slot, text);
}

// Adds an entry to netzfehler.txt, which works as a ring: the counter modulo 200 is the key, so
// new entries overwrite the oldest. Each failure counts in IOFehlerNetzfehler, and after two
// SocketFehlerMeldung no longer calls this method.
void TPeerNetz::NetzfehlerSchreiben(int slot, const std::string& text) {
    const std::string datei = D.DatenOrdner() + "netzfehler.txt";
    try {
        const bool neu = !std::filesystem::exists(datei);
        common::TMeinIniFile ini(datei);
        if (neu)
            ini.WriteString(
                "Info", "?",
                "Dein PC ist direkt mit den anderen PCs verbunden. Die folgenden PCs hatten zu deinem PC "
                "einen Leitungsunterbruch.");
        long long zaehler = ini.ReadInteger("Allgemein", "Zaehler", 0) + 1;
        // 1000000 is a multiple of 200, so its key is 0, and starting again at 1 continues the
        // ring without a gap. A negative value from the file also restarts it.
        if (zaehler < 0 || zaehler > 1000000) zaehler = 1;
        ini.WriteInteger("Allgemein", "Zaehler", static_cast<int>(zaehler));
        ini.WriteInteger("Allgemein", "Zaehler mod 200", static_cast<int>(zaehler % 200));
        const auto& sp = Spielerinnen[static_cast<std::size_t>(slot)];
        const common::TDatumTeile t = common::DecodeDateTime(D.ServerZeitGMT());
        char datum[64];
        std::snprintf(datum, sizeof datum, "%d-%d-%04d, %02d:%02d:%02d", t.Tag, t.Monat, t.Jahr, t.Stunde,
                      t.Minute, t.Sekunde);
        // The peer's address joins the entry for an administrator (kvonline/community, JAdm).
        ini.WriteString(
            "Fehler", std::to_string(zaehler % 200),
            sp.Name + ", MEINE ADRESSE:" + Eigene().WanIP + ":" + Eigene().Port + ", DATUM(UTC):" + datum);
        // Emptying the next key shows where the newest entry ends: counter 201 writes key 1 and
        // clears key 2.
        ini.WriteString("Fehler", std::to_string(zaehler % 200 + 1), "");
        ini.WriteString("SocketFehlerMeldung", std::to_string(zaehler % 200), text);
        ini.UpdateFile();
    } catch (...) {
        ++IOFehlerNetzfehler;
        D.ExceptionProtokollieren("Netzwerkfehler S=" + text);
    }
}

// Closes links whose ping is too slow and clears connection attempts that came to nothing. In the
// first minute after the login each call does the check, later at most one in 15 seconds.
void TPeerNetz::LangsameVerbindungSchliessen() {
    const std::uint64_t jetzt = Jetzt();
    const bool ersteMinute = LoginTick != 0 && jetzt - LoginTick <= 60000;
    if (!ersteMinute && LangsamZuletzt != 0 && jetzt - LangsamZuletzt < 15000) return;
    LangsamZuletzt = jetzt;
    // A ping of 20000 closes a link in the first minute, under the limit of 15000, but is
    // tolerated afterwards, when the limit is 30000.
    const std::int32_t grenze = LoginTick != 0 && jetzt - LoginTick > 60000 ? 30000 : 15000;
    for (int i = 0; i < kSlots; ++i) {
        if (i == EigeneNummer) continue;
        auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
        if (SlotVerbunden(i)) {
            const std::int32_t z = ZPing(i);
            // A link without a ping value yet is not judged, and an InfoSocket link is left alone.
            if (!sp.InfoSocket && z != kKeinPingWert && z > grenze) {
                // Reported before the close, since SchliesseVerbindungMitNr sets LinkZustand to 2
                // and the report needs a 1.
                if (sp.Name.empty() || sp.Name[0] != '?')
                    SocketFehlerMeldung(i, "LangsameVerbindungSchliessen - TIMEOUT ERROR");
                SchliesseVerbindungMitNr(i, 15);
            }
        } else if (sp.Name != "?I" && sp.VersuchTick != 0 && jetzt - sp.VersuchTick > 30000) {
            SpielerinInitialisieren(i);
        }
    }
}

// Ends double links to players of the same name and tells whether it closed one. With a valid slot
// only that slot is compared with the others, otherwise all pairs. `gefragt` means the decision is
// to be made here, without asking the other side.
bool TPeerNetz::DoppelteNamenCheck(int slot, bool gefragt) {
    bool geschlossen = false;
    try {
        bool nochmal = true;
        // After each close the search starts again, because closing changes the entries. It comes
        // to an end because a closed link has LinkZustand 2 or no connection and is skipped.
        while (nochmal && EigeneGueltig()) {
            nochmal = false;
            for (int i = 0; i < kSlots && !nochmal; ++i) {
                if (IstGueltigeNummer(slot) && i != slot) continue;
                auto& a = Spielerinnen[static_cast<std::size_t>(i)];
                if (i == EigeneNummer || !SlotVerbunden(i) || a.LinkZustand == 2 || a.Name.empty() ||
                    a.Name[0] == '?')
                    continue;
                // When all slots are searched, j stays below i, so each pair is looked at once.
                const int bis = IstGueltigeNummer(slot) ? kSlots : i;
                for (int j = 0; j < bis && !nochmal; ++j) {
                    auto& b = Spielerinnen[static_cast<std::size_t>(j)];
                    if (j == i || j == EigeneNummer || common::Getrimmt(b.Name) != common::Getrimmt(a.Name))
                        continue;
                    if (SlotVerbunden(j) && b.LinkZustand != 2) {
                        if (a.LoginZeit != 0 && b.LoginZeit != 0 && a.LoginZeit != b.LoginZeit) {
                            // The later login stays. With 500 for slot i and 400 for slot j, j is
                            // closed with reason 16; the other way round i is closed with 17.
                            SchliesseVerbindungMitNr(b.LoginZeit < a.LoginZeit ? j : i,
                                                     b.LoginZeit < a.LoginZeit ? 16 : 17);
                            nochmal = geschlossen = true;
                        } else if (!gefragt && Eigene().Name > a.Name) {
                            FDoppelGefragt = i;
                            SendeBefehlAn(54, i, "");
                            return geschlossen;
                        } else {
                            // The faster link stays; with equal pings it is slot i, and j is
                            // closed.
                            if (ZPing(j) < ZPing(i))
                                SchliesseVerbindungMitNr(i, 2);
                            else
                                SchliesseVerbindungMitNr(j, 3);
                            nochmal = geschlossen = true;
                        }
                    } else if (SockZustand(j) == TSockZustand::Verbinde) {
                        SpielerinInitialisieren(j);
                    }
                }
            }
        }
    } catch (...) {
        D.ExceptionProtokollieren("DoppelteNamenCheck");
    }
    return geschlossen;
}

// Reports a problem when no slot is connected although at least one still has LinkZustand 1;
// offline there is none. Each call stores its result, so `geaendert` is true only in the first
// call after a change.
bool TPeerNetz::VerbindungsProblem(bool& geaendert) {
    bool problem = false;
    if (D.IstOnline()) {
        bool einer = false, hatteFrames = false;
        for (int i = 0; i < kSlots; ++i) {
            if (i == EigeneNummer) continue;
            if (SlotVerbunden(i))
                einer = true;
            else if (Spielerinnen[i].LinkZustand == 1)
                hatteFrames = true;
        }
        problem = !einer && hatteFrames;
    }
    geaendert = problem != VerbindungsProblemAlt;
    VerbindungsProblemAlt = problem;
    return problem;
}

// Closes, with reason 28, the open links that still have unsent bytes waiting.
void TPeerNetz::SchliessenNotAllSentVerbindungen() {
    D.ProtokollZeile(0, "!!! Verbindungsproblem  SchliessenNotAllSentVerbindungen");
    for (int i = 0; i < kSlots; ++i) {
        const auto& so = FSockets[static_cast<std::size_t>(i)];
        if (so.s && so.zustand != TSockZustand::Geschlossen && so.s->BytesToWrite() > 0)
            SchliesseVerbindungMitNr(i, 28);
    }
}

// Finds the slot for a name: the own number for the own name, -1 for an empty or unlinked one.
// Links being closed serve only as a last resort, through `erster`.
int TPeerNetz::SpielerNummerVon(const std::string& name) {
    if (name.empty()) return -1;
    if (EigeneGueltig() && name == Eigene().Name) return EigeneNummer;
    // While a player is linked twice the sender takes the link the player keeps: the one we asked
    // on with command 54 unless the other answers faster, as the player decides.
    int erster = -1, gewaehlt = -1;
    for (int i = 0; i < kSlots; ++i) {
        if (!SlotVerbunden(i) || Spielerinnen[i].Name != name) continue;
        if (erster < 0) erster = i;
        if (Spielerinnen[i].LinkZustand == 2) continue;
        if (gewaehlt < 0) {
            gewaehlt = i;
            continue;
        }
        const std::int32_t a = ZPing(gewaehlt), b = ZPing(i);
        // Follows the choice in DoppelteNamenCheck: the faster link wins, and at equal ping the
        // slot that was asked about with command 54.
        if (b < a || (b == a && i == FDoppelGefragt)) gewaehlt = i;
    }
    return gewaehlt >= 0 ? gewaehlt : erster;
}

// Counts slots with a link and a known name, so a peer that has just connected and still has a
// provisional "?" name is left out. SlotZustand relies on this to notice the loss of the last
// link.
int TPeerNetz::AnzahlVerbundene() {
    if (!D.IstOnline()) return 0;
    int n = 0;
    for (int i = 0; i < kSlots; ++i)
        if (i != EigeneNummer && SlotVerbunden(i) && !Spielerinnen[i].Name.empty() &&
            Spielerinnen[i].Name.find('?') == std::string::npos)
            ++n;
    return n;
}

}  // namespace kvonline::peer
