// The slots, the senders, the central dispatcher and the command table of the peer links.

#include "kvonline/peer/peernetz.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "common/ansitext.h"
#include "common/meininifile.h"
#include "common/onlinerahmen.h"
#include "common/texte.h"
#include "kvonline/peer/felder.h"
#include "kvonline/peer/peerrahmen.h"
#include "platform/clock.h"

namespace kvonline::peer {

namespace {

std::string Kurz(const std::string& text, std::size_t n) {
    return text.size() > n ? text.substr(0, n) : text;
}

}  // namespace

const char* SocketStatusName(TSockZustand z) {
    switch (z) {
        case TSockZustand::Geschlossen:
            return "wsClosed";
        case TSockZustand::Verbinde:
            return "wsConnecting";
        case TSockZustand::Verbunden:
            return "wsConnected";
    }
    return "";
}

TPeerNetz::TPeerNetz(TNetzDienste& dienste, platform::HWND fenster, platform::Timer& pingTimer)
    : D(dienste), FFenster(fenster), FPingTimer(pingTimer) {
    AnpingenTimer.OnTimer = [this] {
        Anpingen(true, false, {});
        VS.VSAnzahlAbgleichen();
    };
    // The timer switches itself off first, so one start gives one run. ListenSchritt is copied
    // before the step changes it, so the log names the step that failed.
    Listenverbindung2Timer.OnTimer = [this] {
        Listenverbindung2Timer.SetEnabled(false);
        if (ListenSchrittFertig) return;
        const int schritt = ListenSchritt;
        try {
            if (ListenSchritt == 1) {
                // The second reading runs once per log-in, also when it fails.
                ListenSchritt = 2;
                ListenSchrittFertig = true;
                ListenVerbindung(2);
            }
            // The online list's rebuild is the community's (kvonline/community, OnlineBoxAktualisieren).
            platform::PostMessage(FFenster, WM_REFRESH, 0, 0);
        } catch (...) {
            D.ExceptionProtokollieren("Listenverbindung2Timer l=" + std::to_string(schritt));
        }
    };
    TimerOnlineBox.OnTimer = [this] {
        TimerOnlineBox.SetEnabled(false);
        // The online list itself is the community's (kvonline/community, OnlineBoxAnzeigen).
        LangsameVerbindungSchliessen();
    };
    // Gives one verdict on the links: FirewallGeprueft is set by the first run that finds
    // IPListeDa set, and a run before that returns without a verdict, with the timer off. One
    // usable link is enough to remove the "Problem" entry; with none, a log-in that is not express
    // stores its "Via" value there.
    FirewallInfoTimer.OnTimer = [this] {
        FirewallInfoTimer.SetEnabled(false);
        if (FirewallGeprueft || !IPListeDa) return;
        FirewallGeprueft = true;
        int n = 0;
        // Linked players without the C mark count when their name is known. A '?' in it marks a
        // placeholder, such as the "?RaumERR3" that SpielerDatenEmpfangen gives slot 3.
        for (int i = 0; i < kSlots; ++i)
            if (i != EigeneNummer && SlotVerbunden(i) && !Spielerinnen[i].CMarke &&
                Name(i).find('?') == std::string::npos && !Name(i).empty())
                ++n;
        D.ProtokollZeile(0, "Firewall korrekt eingestellt? - Wir sehen " + std::to_string(n) + " Server.");
        auto& werte = D.WerteDatei();
        if (n > 0) {
            D.ProtokollZeile(0, "Alles OK");
            werte.DeleteKey("Login", "Problem");
        } else if (!ExpressAnmeldung) {
            // Message 294 as a system line of the room chat is the community's (kvonline/community).
            const std::string via = werte.ReadString("Login", "Via", "");
            if (via.empty())
                werte.DeleteKey("Login", "Problem");
            else
                werte.WriteString("Login", "Problem", via);
        } else if (!FastconnWiederholt) {
            // Set before the message is posted; while it is set, another verdict of no servers
            // does not ask for one more attempt.
            FastconnWiederholt = true;
            D.ProtokollZeile(0, "fastconn Verbindung - sehen 0 Server - erneut versuchen");
            platform::PostMessage(FFenster, WM_PROCAUSFUEHREN, 57, 0);
        }
    };
    SocketsErzeugen(false, -1);
}

TPeerNetz::~TPeerNetz() {
    // The handlers are taken off first: a socket that closes during the destruction must not call
    // into an object whose members are already going away.
    for (auto& s : FSockets)
        if (s.s) s.s->SetEvents({});
    FListener.reset();
}

std::uint64_t TPeerNetz::Jetzt() const {
    return platform::tickCount64();
}

// A number that is no slot, such as -1, gives "" instead of reading outside the table.
// SendeMeineDaten relies on this for a chat server that was not found.
std::string TPeerNetz::Name(int slot) const {
    return IstGueltigeNummer(slot) ? Spielerinnen[static_cast<std::size_t>(slot)].Name : std::string();
}

// ---------------------------------------------------------------- slots

void TPeerNetz::SpielerinInitialisieren(int slot) {
    // Slot -1 resets all slots, one by one, through this same method. For a single slot the link
    // is closed first, then buffer and record are renewed, so that bytes of the old link are not
    // read as frames of the next player.
    try {
        if (slot == -1) {
            VS.VInitialisieren(9, -2);
            for (int i = 0; i < kSlots; ++i) {
                SpielerinInitialisieren(i);
                CRouten.CSpielerinInitialisieren(i);
            }
            return;
        }
        if (!IstGueltigeNummer(slot)) return;
        auto& s = Spielerinnen[static_cast<std::size_t>(slot)];
        if (SocketsErzeugt && FSockets[static_cast<std::size_t>(slot)].zustand != TSockZustand::Geschlossen)
            SchliesseVerbindungMitNr(slot, 1);
        SlotPuffer[static_cast<std::size_t>(slot)].clear();
        if (slot == FDoppelGefragt) FDoppelGefragt = -1;
        // A fresh record drops name, addresses and marks. The old Status is carried over because
        // SetzeStatusVon below detects a change by comparing with it.
        TSpielerin neu;
        neu.Status = s.Status;
        neu.VerbindungsPort = s.VerbindungsPort;
        neu.Tischzahl1 = s.Tischzahl1;
        neu.Tischzahl2 = s.Tischzahl2;
        neu.Kontrollnummer = s.Kontrollnummer;
        neu.SpielNummer = s.SpielNummer;
        neu.SpielTyp = s.SpielTyp;
        s = std::move(neu);
        PingWertSetzen(slot, kKeinGemeldeterPing);
        FSockets[static_cast<std::size_t>(slot)].adresse.clear();
        FSockets[static_cast<std::size_t>(slot)].port = 0;
        SetzeStatusVon(slot, TStatus::Initialisiert, 23);
        // Cleared after the status change, which still needs the old SpielNummer to see that the
        // player sat at the own table.
        s.SpielTyp = 11;
        s.SpielNummer.clear();
        s.VorherigesSpiel.clear();
    } catch (...) {
        D.ExceptionProtokollieren("initialisieren");
    }
}

// StatusGesetzt is called also when the status stays the same; the sending and the notices depend
// on geaendert. The status is stored before these calls, so they see the new one. grund is handed
// on and not read here.
void TPeerNetz::SetzeStatusVon(int slot, TStatus status, int grund) {
    if (!IstGueltigeNummer(slot)) return;
    auto& s = Spielerinnen[static_cast<std::size_t>(slot)];
    const bool geaendert = s.Status != status;
    s.Status = status;
    // The side effects of a change (game program, timers, views, leaving tables) are the status
    // machine's; the own record goes to the peers here.
    D.Raum().StatusGesetzt(slot, status, grund);
    if (geaendert && slot == EigeneNummer) {
        // Raised before sending, because the receiver treats a record as news when its Sequenz is
        // not below the last one it got: after 7, this record goes out with 8.
        ++s.Sequenz;
        SendeMeineDaten(-1);
        // Back in the room: the file exchange, held back during play, goes on.
        if (status == TStatus::Warten) D.P2PDownloadenWennErlaubt();
    }
    // Concerns players at the own running table, the own player included. Without the test for an
    // empty SpielNummer, players without a table would match each other.
    if (geaendert && EigeneGueltig() && Eigene().Status == TStatus::SpielLaeuft &&
        !Eigene().SpielNummer.empty() && s.SpielNummer == Eigene().SpielNummer)
        D.MeldeTavolinaWenWirNichtLesenWollen(s.SpielNummer);
    if (geaendert) {
        D.UpdateHinweisZeigen();
        VS.SendeAlleAenderungen();
    }
}

// ---------------------------------------------------------------- senders

bool TPeerNetz::SendeBefehlAn(int befehl, int slot, const std::string& text) {
    // Text is UTF-8 inside the program and ANSI on the wire; the log gets the UTF-8 form. The
    // result is that of SendeRoh, where true means not sent.
    return SendeRoh(befehl, slot, common::Utf8ZuAnsi(text), text);
}

// True means that nothing went out: offline, bad slot, no link, a failed Send or an exception.
// False means that the frame was handed to the socket. A slot marked InfoSocket takes no frames:
// the command is logged, nothing is sent, and the result is still false.
bool TPeerNetz::SendeRoh(int befehl, int slot, const std::string& ansi, const std::string& logText) {
    try {
        if (!D.IstOnline() || !IstGueltigeNummer(slot) || !SlotVerbunden(slot)) return true;
        const auto& s = Spielerinnen[static_cast<std::size_t>(slot)];
        const std::string rahmen = PeerRahmen(befehl, ansi);
        D.VerkehrProtokollieren(
            false, befehl,
            D.EigenerSpielername() + "->" + s.Name + ": " + common::ZahlMitNullen3(befehl, 3) + logText);
        if (!s.InfoSocket) {
            BytesGesamt += rahmen.size();
            if (!FSockets[static_cast<std::size_t>(slot)].s->Send(rahmen)) return true;
        }
        return false;
    } catch (...) {
        return true;
    }
}

// Here true means sent, the opposite of SendeRoh. The bytes go out without a frame, on links
// marked InfoSocket, which SendeRoh and GlobalSendeBefehl pass over.
bool TPeerNetz::InfoRohSenden(int slot, const std::string& bytes) {
    if (!IstGueltigeNummer(slot) || !SlotVerbunden(slot) ||
        !Spielerinnen[static_cast<std::size_t>(slot)].InfoSocket)
        return false;
    return FSockets[static_cast<std::size_t>(slot)].s->Send(bytes);
}

// Sends one frame to the linked slots that hold a real name other than the own; a name starting
// with '?' is a placeholder. nurC narrows this to slots with the C mark.
void TPeerNetz::GlobalSendeBefehl(int befehl, const std::string& text, bool nurC) {
    try {
        const std::string eigener = EigeneGueltig() ? Eigene().Name : std::string();
        // Built once for all: long texts go in the long form, which the reader takes apart.
        const std::string rahmen = PeerRahmen(befehl, common::Utf8ZuAnsi(text));
        for (int i = 0; i < kSlots; ++i) {
            const auto& s = Spielerinnen[static_cast<std::size_t>(i)];
            if (!SlotVerbunden(i) || s.Name.empty() || s.Name[0] == '?' || s.Name == eigener) continue;
            if (nurC && !s.CMarke) continue;
            // A try of its own for each slot: a link that throws does not keep the frame from the
            // slots after it.
            try {
                D.VerkehrProtokollieren(
                    false, befehl, eigener + "->" + s.Name + ": " + common::ZahlMitNullen3(befehl, 3) + text);
                if (!s.InfoSocket) {
                    BytesGesamt += rahmen.size();
                    FSockets[static_cast<std::size_t>(i)].s->Send(rahmen);
                }
            } catch (...) {
            }
        }
    } catch (...) {
        D.ExceptionProtokollieren("globalsendebefehl");
    }
}

// ---------------------------------------------------------------- receive path and dispatcher

void TPeerNetz::DatenEmpfangen(int slot, const std::string& bytes) {
    try {
        if (bytes.empty() || !IstGueltigeNummer(slot)) return;
        auto& s = Spielerinnen[static_cast<std::size_t>(slot)];
        // Looked for before the state tests below, so the mark is set also while the client is
        // offline. From then on the slot's bytes go to InfoDatenEmpfangen and pass by the buffer
        // and the dispatcher.
        if (bytes == "TAVOLINA ONLINE INFOSOCK") {
            s.InfoSocket = true;
            D.Raum().InfoLinkGeoeffnet(slot);
            return;
        }
        if (D.SchliessenSchritt() != 0 || !D.IstOnline() || !EigeneGueltig()) return;
        if (s.InfoSocket) {
            D.Raum().InfoDatenEmpfangen(slot, bytes);
            return;
        }
        auto& puffer = SlotPuffer[static_cast<std::size_t>(slot)];
        BytesGesamt += bytes.size();
        // Tested before appending, so the buffer does not grow beyond kEmpfangsPufferGrenze.
        // Filling it exactly is allowed; one byte more resets the slot through DatenstromFehler,
        // and its unread frames are lost.
        if (puffer.size() + bytes.size() > kEmpfangsPufferGrenze) {
            DatenstromFehler(slot, kPufferVoll,
                             "Puffer: " + std::to_string(puffer.size()) + "+" + std::to_string(bytes.size()));
            return;
        }
        puffer += bytes;
        BefehleAbarbeiten(slot);
    } catch (...) {
        D.ExceptionProtokollieren("DatenInPuffer");
    }
}

void TPeerNetz::BefehleAbarbeiten(int slot) {
    if (D.SchliessenSchritt() != 0 || !IstGueltigeNummer(slot)) return;
    VerbindungsAnfragenNachholen();
    Abarbeiten(slot, SlotPuffer[static_cast<std::size_t>(slot)]);
}

// Takes at most one frame off the buffer. When bytes remain, WM_NOCHMEHRABARBEITEN is posted for
// the slot, so a backlog lets the window's other messages run in between; when none remain,
// TimerOnlineBox is started. If FrameLesen returns false without an error code, the bytes stay for
// the next delivery.
void TPeerNetz::Abarbeiten(int slot, TEmpfangsPuffer& puffer) {
    bool zuKurz = false, ausnahme = false;
    int code = 0;
    std::string fehler;
    try {
        int befehl = -1;
        std::size_t laenge = 0;
        std::string text;
        std::vector<std::string> felder;
        if (FrameLesen(slot, puffer.Rest(), laenge, befehl, fehler, code, text, felder)) {
            // Cut off before the command runs: Befehl may close the slot and clear this very
            // buffer, and mehr has to be known by then. text and felder are strings of their own,
            // so they outlive the view from Rest().
            puffer.Nehmen(laenge);
            const bool mehr = !puffer.empty();
            Spielerinnen[static_cast<std::size_t>(slot)].LinkZustand = 1;
            if (EigeneGueltig()) {
                for (auto& f : felder) f = common::AnsiZuUtf8(f);
                // roh keeps the bytes as they came, before the conversion; Ping24, Echo25 and
                // ChatBefehl get them.
                const std::string roh = text;
                text = common::AnsiZuUtf8(text);
                try {
                    Befehl(slot, befehl, felder, text, roh, zuKurz);
                } catch (...) {
                    // Caught here so that the log can name the command, the sender and the
                    // argument. ausnahme then drops the slot below, in the same way as a frame
                    // error.
                    D.ExceptionProtokollieren("abarbeiten Meldung " + std::to_string(befehl) + " von " +
                                              Name(slot) + " arg=" + text);
                    ausnahme = true;
                }
            }
            if (D.SchliessenSchritt() == 0) {
                if (!mehr)
                    TimerOnlineBox.SetEnabled(true);
                else
                    platform::PostMessage(FFenster, WM_NOCHMEHRABARBEITEN, 0, slot);
            }
        }
        // Befehl sets zuKurz for a command 1 with fewer than 40 fields. The slot is reset, but no
        // frame error is counted.
        if (zuKurz) {
            D.ProtokollZeile(
                0, "Meldung1Problem " + Name(slot) + " " + std::to_string(felder.size()) + " " + text);
            SpielerinInitialisieren(slot);
        }
        // Codes 0 and 2 are not errors here: the link stays, and so do unread bytes.
        if (code == 1 || (code >= 3 && code <= 8) || ausnahme) {
            if (ausnahme) D.ProtokollZeile(0, "Exception");
            DatenstromFehler(slot, code, fehler);
        }
    } catch (...) {
        SpielerinInitialisieren(slot);
    }
}

void TPeerNetz::DatenstromFehler(int slot, int code, const std::string& fehler) {
    // Counting and logging come before the reset, which clears the name, address and port they
    // use. The line shows both the address stored for the slot and the one the socket reports, or
    // "" and 0 without a socket.
    D.DatenstromFehlerZaehlen(Name(slot), code);
    const auto& so = FSockets[static_cast<std::size_t>(slot)];
    D.ProtokollZeile(0, "Datenstrom Fehler " + std::to_string(code) + " " + Name(slot) + " " + so.adresse +
                            ":" + std::to_string(so.port) + " - " + (so.s ? so.s->PeerAddress() : "") + ":" +
                            std::to_string(so.s ? so.s->PeerPort() : 0) + " - " + fehler);
    SpielerinInitialisieren(slot);
}

void TPeerNetz::Befehl(int s, int befehl, const std::vector<std::string>& f, const std::string& text,
                       const std::string& roh, bool& zuKurz) {
    auto& sp = Spielerinnen[static_cast<std::size_t>(s)];
    // A missing field reads as "", so commands that go through feld need no length test. Cases
    // that index f directly test its size first.
    const auto feld = [&](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
    switch (befehl) {
        case 0:
        case 100:
            SendeMeineDaten(s);
            break;
        case 1:
            if (f.size() < 40) {
                zuKurz = true;
                break;
            }
            SpielerDatenEmpfangen(s, f);
            break;
        case 20:
            if (f.empty())
                sp.CMarke = false;
            else if (f[0] == "1")
                sp.CMarke = true;
            break;
        case 23:
        case 27:
            if (f.size() >= 3) TriggerConnectionVormerken(f[0], f[1], f[2], befehl == 23 ? "bef23" : "bef27");
            break;
        case 24:
            Ping24(s, roh);
            break;
        case 25:
            Echo25(s, roh);
            break;
        case 30:
            EigeneAdresse30(s, feld(0));
            break;
        case 31:
            // The comparison has to come before WanIP is overwritten below. If there is a second
            // field, it decides by itself; without one, a reported address unlike the stored one
            // sets the mark.
            if (f.size() >= 2)
                sp.AdresseAbweichend = f[1] == "Y";
            else if (!f.empty())
                sp.AdresseAbweichend = f[0] != sp.WanIP;
            if (!f.empty()) sp.WanIP = Kurz(f[0], 15);
            break;
        case 34:
            // Marked before closing, because DoppelteNamenLoesen does nothing for a slot whose
            // LinkZustand is 2.
            sp.LinkZustand = 2;
            SchliesseVerbindungMitNr(s, 18);
            break;
        case 36:
            // A request to link to the named player. It is dropped when his WAN address is the own
            // one. Command 37 tells the sender that the request was noted and sets
            // RueckverbindungBestaetigt there.
            if (f.size() < 3 || (EigeneGueltig() && f[1] == Eigene().WanIP)) break;
            // A newer peer's request may be passed on to a C-marked peer that sees more PCs.
            if (sp.Build >= 3127 && f[0].rfind("?T", 0) == 0 && D.Raum().BitteEinCUmVerbindung(text)) break;
            TriggerConnectionVormerken(f[0], f[1], f[2], "bef36");
            SendeBefehlAn(37, s, "");
            break;
        case 37:
            RueckverbindungBestaetigt = true;
            break;
        case 39:
            // The fields are name, WAN address, port and LAN address, as WoIstSpieler writes them.
            // With the same WAN address as the own one both PCs are behind one router, so the LAN
            // address is taken.
            if (f.size() >= 4)
                TriggerConnectionVormerken(f[0], EigeneGueltig() && f[1] == Eigene().WanIP ? f[3] : f[1],
                                           f[2], "bef39");
            break;
        case 54:
            DoppelteNamenCheck(s, true);
            break;
        case 68:
            sp.Leute = static_cast<std::uint8_t>(ZahlOder(feld(0), 0));
            break;
        case 90:
            D.ProtokollZeile(90, common::DatumZeitText(D.ServerZeitGMT()) + " : " + sp.Name +
                                     " hat die IP Liste gepostet.");
            IPListeZeit = Jetzt();
            D.Raum().IPListeGepostet();
            break;
        case 96:
            sp.FreierSpeicher = ZahlOder(feld(0), -1);
            sp.MittelPing = ZahlOder(feld(1), kKeinPingWert);
            break;
        case 97:
            // Erased first, so that entries of an earlier report do not stay beside the new one.
            D.WerteDatei().EraseSection("VP97");
            D.WerteDatei().WriteString("VP97", "LastError", text);
            D.WerteDatei().WriteDateTime("VP97", "Time", D.ServerZeitGMT());
            D.ProtokollZeile(97, text);
            break;
        case 106:
            sp.Leute = static_cast<std::uint8_t>(ZahlOder(feld(0), 0));
            sp.PCsOhneC = static_cast<std::uint8_t>(ZahlOder(feld(1), 0));
            break;
        case 38:
            WoIstSpieler(feld(0), s);
            break;
        case 46:
            ClientListeVerbinden(f);
            break;
        case 83:
            ServerListeVerbinden(f);
            break;
        case 47:
            // Passed on unchanged to the C peers, but not back to the player it is about.
            for (int i = 0; i < kSlots; ++i)
                if (SlotVerbunden(i) && Spielerinnen[i].CMarke && Name(i) != feld(0))
                    SendeBefehlAn(48, i, text);
            break;
        case 62:
        case 67:
            WatchSpeichern(befehl == 62 ? "ConnWatch" : "VerbWatch", befehl == 62 ? "Conn_" : "Verb_",
                           befehl == 67 ? D.admin3filter(Name(s), text) : text);
            break;
        case 98:
            TextBefehlVerarbeiten(s, text);
            break;
        case 101:
            Routen.PaketEmpfangen(s, text);
            break;
        case 102:
            Routen.ReRouteEmpfangen(s, text);
            break;
        case 66:
            ProtokollAnfrageBeantworten(s);
            break;
        case 48:
            CRouten.CInfoEintragen(text);
            break;
        case 94:
            if (feld(0) == "CAnzeige") CRouten.CAnzeigeSetzen(feld(1), feld(2));
            break;
        case 19:
            // A finished game's result from another table: the results window or the room chat
            // shows it (kvonline/lobby, ResultatAnzeigen).
            break;
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 10:
        case 12:
        case 14:
        case 15:
        case 16:
        case 17:
        case 26:
        case 63:
        case 64:
        case 65:
        case 69:
        case 84:
        case 91:
        case 99:
            TischBefehl(s, befehl, f, text);
            break;
        case 18:
        case 33:
        case 35:
        case 40:
        case 42:
        case 52:
        case 60:
        case 71:
        case 72:
        case 75:
        case 76:
        case 89:
        case 92:
        case 93:
            ChatBefehl(s, befehl, f, text, roh);
            break;
        // Command 32 (room chat passed on as chat server) needs the room chat's mask (kvonline/community).
        // 49, 50, 104 and 55..59: the C INFOS and personal information (kvonline/community). 73, 74, 82,
        // 85..88, 103: results, tournaments, room changes (kvonline/lobby).
        default:
            break;
    }
}

// ---------------------------------------------------------------- the own game program's commands

void TPeerNetz::DuzoBefehl(int befehl, const std::vector<std::string>& felder, const std::string& text) {
    const auto feld = [&](std::size_t i) { return i < felder.size() ? felder[i] : std::string(); };
    switch (befehl) {
        case 201:
            DuzoPort = text;
            if (EigeneGueltig()) D.SendeAnDuzo(203, "3&" + Eigene().SpielNummer + "&");
            break;
        case 204:
            D.ProtokollZeile(204, D.Produktname() + " ist auf Listen.");
            // The relay-server mode and the C-organised game (VServerModus, CSpielNummer) are the table's
            // (kvonline/lobby); without them the table is announced.
            if (EigeneGueltig()) {
                const auto& e = Eigene();
                // Command 3 carries the type name, the number part, SpielTyp + 1 and the whole
                // SpielNummer. Table "A-12" with SpielTyp 4 ends in "12&5&A-12&".
                GlobalSendeBefehl(3, e.SpielTypName + "&" + SpielNummerTeil(e.SpielNummer) + "&" +
                                         std::to_string(e.SpielTyp + 1) + "&" + e.SpielNummer + "&");
                D.ProtokollZeile(204, "IntName       " + e.SpielNummer);
                const std::string cSpiel = D.Raum().CSpielNummer();
                D.ProtokollZeile(204, "CSpielIntName " + cSpiel);
                if (!cSpiel.empty() && e.SpielNummer == cSpiel) {
                    D.ProtokollZeile(204, "Unser " + D.Produktname() +
                                              " Server ist nun auf LISTEN. Wir laden die Clients ein.");
                    // The invitations of the C table's players are the table's (kvonline/lobby,
                    // CSpielClientsEinladen).
                    CSpielGeoeffnetTick = Jetzt();
                }
            }
            break;
        case 207:
            if (EigeneGueltig() && !Eigene().SpielNummer.empty() &&
                OrganisatorAusSpielNummer(Eigene().SpielNummer) != Eigene().Name) {
                // The organiser is told by command 11 when someone else runs the table. If the
                // search gives no valid slot, SendeBefehlAn refuses the number and nothing goes
                // out.
                const int org = SpielerNummerVon(OrganisatorAusSpielNummer(Eigene().SpielNummer));
                if (org != EigeneNummer) SendeBefehlAn(11, org, "");
            }
            // The organiser's seats of the own table list are the table's (kvonline/lobby, SitzVon).
            break;
        case 209:
            if (EigeneGueltig()) SetzeStatusVon(EigeneNummer, TStatus::OffenesSpiel, 19);
            // The invitation of the own table's players is the table's (kvonline/lobby, TischEinladen).
            break;
        case 210:
            if (EigeneGueltig()) {
                // Cleared before the status is set, because SetzeStatusVon sends the own record at
                // once and the peers would still read the old table in it.
                Eigene().SpielNummer.clear();
                SetzeStatusVon(EigeneNummer, TStatus::Warten, 20);
            }
            break;
        case 212:
            // Acts during a running game; a second 212 finds the status Warten and changes
            // nothing.
            if (EigeneGueltig() && Eigene().Status == TStatus::SpielLaeuft) {
                Eigene().SpielNummer.clear();
                SetzeStatusVon(EigeneNummer, TStatus::Warten, 21);
                D.ProtokollZeile(212, "Wir gehen wieder in den Wartestatus. Alle SpielerInnen haben den " +
                                          D.Produktname() + " Tisch verlassen.");
            }
            break;
        case 214:
            if (EigeneGueltig()) D.SendeAnDuzo(205, "");
            break;
        case 219:
            if (EigeneGueltig()) SetzeStatusVon(EigeneNummer, TStatus::Warten, 22);
            D.ProtokollZeile(219, "Wir gehen wieder in den Wartestatus. Alle SpielerInnen haben den " +
                                      D.Produktname() + " Tisch verlassen.");
            GlobalSendeBefehl(26, "");
            break;
        case 221:
            D.HauptfensterZeigen();
            break;
        case 230:
            ServerSuchen(text);
            break;
        case 232:
            if (felder.size() >= 3) VerbindeMitUns(feld(0), feld(2));
            break;
        case 235:
            D.ProtokollZeile(235, text);
            // The players of the own table list get it as command 69 (kvonline/lobby, TischSitze).
            break;
        case 236:
            D.ProtokollZeile(236, "Befehl von " + D.Produktname() + ": Sende Turnier File Nr." + text);
            // The tournament file itself goes to the clients through the table (kvonline/lobby).
            break;
        case 243:
            LoopPingEintragen(text);
            break;
        case 218:
            ResultatVerteilen(feld(0));
            break;
        case 225:
            // Shown in the own room chat by the chat window (kvonline/community, ChatMeldungIn).
            if (D.RuheBis() <= D.ServerZeitGMT()) GlobalSendeBefehl(18, text);
            break;
        case 245: {
            // "<text>&<name>": only a player of the own table can be ready for it.
            const int s = felder.empty() ? -1 : SpielerNummerVon(felder.back());
            // An empty SpielNummer is excluded, since two players without a table would otherwise
            // count as sitting together. The mark goes on the other player's record, not on the
            // own one.
            if (EigeneGueltig() && s >= 0 && s != EigeneNummer && !Eigene().SpielNummer.empty() &&
                Spielerinnen[static_cast<std::size_t>(s)].SpielNummer == Eigene().SpielNummer)
                Spielerinnen[static_cast<std::size_t>(s)].StartMerker = 1;
            // The ready line in the table chat and the start question are the table's (kvonline/lobby).
            break;
        }
        case 246:
            D.SendeAnDuzo(242, "VSERVERPING&");
            break;
        case 255:
            D.OfflineSetzen();
            SpielerinInitialisieren(-1);
            D.MeldungZeigen(25, true);
            break;
        default:
            break;
    }
}

// Sends the result once per player name, to players whose table is not the own one. The three
// tables are walked side by side; the first listing of a name wins, and bedient stops further
// copies when the same player turns up in another table.
void TPeerNetz::ResultatVerteilen(const std::string& text) {
    if (!EigeneGueltig()) return;
    const std::string g = Eigene().SpielNummer;
    std::set<std::string> bedient;
    const auto neu = [&](const std::string& name, const std::string& spielNummer) {
        // The insert stands last, so a name is marked as served when the other tests have passed.
        // An entry with the own table's number does not use up the name for a later entry.
        return !name.empty() && spielNummer != g && bedient.insert(name).second;
    };
    for (int i = 0; i < kSlots; ++i) {
        const auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
        if (i != EigeneNummer && neu(sp.Name, sp.SpielNummer)) SendeBefehlAn(19, i, text);
        const auto& c = CRouten.CSpielerinnen[static_cast<std::size_t>(i)];
        if (neu(c.Name, c.SpielNummer))
            Routen.SendeDatenPaketAn(Eigene().Name, c.Name, "SRES&" + text, true, false);
        const auto& v = VS.VSpielerinnen[static_cast<std::size_t>(i)];
        if (neu(v.Name, v.SpielNummer))
            Routen.SendeDatenPaketAn(Eigene().Name, v.Name, "SRES&" + text, true, false);
    }
}

// The text is cut at the last "-", so an organiser's name may contain one: "A-B-12" gives "A-B".
// Without a "-", or with nothing in front of it, the result is "".
std::string OrganisatorAusSpielNummer(const std::string& spielNummer) {
    const std::size_t p = spielNummer.rfind('-');
    return p == std::string::npos || p == 0 ? std::string() : spielNummer.substr(0, p);
}

// The counterpart of OrganisatorAusSpielNummer: "A-B-12" gives "12". "-12" still gives "12" here,
// and a text without "-" gives "".
std::string SpielNummerTeil(const std::string& spielNummer) {
    const std::size_t p = spielNummer.rfind('-');
    return p == std::string::npos ? std::string() : spielNummer.substr(p + 1);
}

// Needs a running game, because the organiser is derived from the own SpielNummer; if that yields
// no name, the search ends. A direct link gets command 63, otherwise the same text travels as the
// routed word M63. gefunden keeps it from going both ways.
void TPeerNetz::ServerSuchen(const std::string& text) {
    if (!EigeneGueltig() || Eigene().Status != TStatus::SpielLaeuft) return;
    const std::string spiel = Eigene().SpielNummer;
    const std::string org = OrganisatorAusSpielNummer(spiel);
    if (org.empty()) return;
    D.ProtokollZeile(230, "Wir sind im Spiel " + spiel + " und suchen den Server " + org);
    bool gefunden = false;
    for (int i = 0; i < kSlots; ++i)
        if (i != EigeneNummer && SlotVerbunden(i) && Name(i) == org) {
            SendeBefehlAn(63, i, text + "&" + spiel);
            gefunden = true;
        }
    D.ProtokollZeile(230, "Server " + org + (gefunden ? " gefunden" : " nicht gefunden"));
    if (!gefunden) Routen.SendeDatenPaketAn(Eigene().Name, org, "M63&" + text + "&" + spiel, true, false);
}

// Works like ServerSuchen: command 64 on a direct link, otherwise the routed word M64. The routed
// way leaves out the own name, so that no packet is addressed to ourselves.
void TPeerNetz::VerbindeMitUns(const std::string& name, const std::string& port) {
    D.ProtokollZeile(232, "VerbindeMitUns: " + name + " - Port " + port);
    bool gefunden = false;
    for (int i = 0; i < kSlots; ++i)
        if (i != EigeneNummer && SlotVerbunden(i) && Name(i) == name) {
            SendeBefehlAn(64, i, port);
            D.ProtokollZeile(232, name + " gefunden");
            gefunden = true;
        }
    if (!gefunden && EigeneGueltig() && !name.empty() && name != Eigene().Name)
        Routen.SendeDatenPaketAn(Eigene().Name, name, "M64&" + port, true, false);
}

// Tells the game program by command 233 where to connect. It looks at directly linked slots, whose
// records hold the addresses. If the player's WanIP equals the own one, both are behind one router
// and LanIP is given, otherwise WanIP. Without a match there is just a log line.
void TPeerNetz::VerbindungsDatenAnDuzo(const std::string& name, const std::string& port) {
    if (!EigeneGueltig() || name.empty()) return;
    bool gesendet = false;
    for (int i = 0; i < kSlots; ++i) {
        const auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
        if (i == EigeneNummer || !SlotVerbunden(i) || sp.Name != name) continue;
        const bool wan = sp.WanIP != Eigene().WanIP;
        const std::string adresse = wan ? sp.WanIP : sp.LanIP;
        D.ProtokollZeile(64, std::string(wan ? "WAN" : "LAN") + " Verbindung mit " + adresse + ":" + port);
        D.SendeAnDuzo(233, adresse + "&" + port);
        gesendet = true;
    }
    if (!gesendet) D.ProtokollZeile(64, "Keine Adresse von " + name + " für Port " + port);
}

// ---------------------------------------------------------------- records

std::string SpielerRecord(const TSpielerin& s, std::int64_t listenAlterMs, std::uint32_t pcsOhneC,
                          const std::string& chatServer1, const std::string& chatServer2) {
    // A "&" inside a value becomes a blank, because it would shift the fields after it: "A&B" is
    // written as "A B&".
    const auto t = [](const std::string& x) {
        std::string y = x;
        for (char& c : y)
            if (c == '&') c = ' ';
        return y + "&";
    };
    const auto z = [](long long n) { return std::to_string(n) + "&"; };
    const auto b = [](bool x) { return std::string(x ? "1&" : "0&"); };
    char login[48];
    // The time is counted in days; eight decimals are steps of 0.864 ms, so the log-in time is
    // kept to about a millisecond.
    std::snprintf(login, sizeof login, "%.8f", static_cast<double>(s.LoginZeit));
    std::string r;
    // The order is the protocol, since SpielerDatenEmpfangen reads by index. Counted from 0, this
    // line fills fields 0 to 4; further down CMarke is 12, LanIP 13, Raum 19, Sequenz 31 and
    // pcsOhneC 41. A value put in between would shift those behind it.
    r += t(s.Name) + t(s.WanIP) + t(s.Port) + z(static_cast<int>(s.Status)) + t(s.SpielNummer);
    r += z(s.Tischbyte1) + z(s.Tischbyte2) + z(s.Tischbyte3) + t(s.SpielTypName) + z(s.SpielTyp);
    r +=
        z(s.Tischzahl1) + z(s.Tischzahl2) + b(s.CMarke) + t(s.LanIP) + b(s.AdresseAbweichend) + b(s.Sichtbar);
    // The bare "&" after PNum and after the log-in time write the empty fields 17 and 22. The
    // reader does not use them, but the indexes behind them depend on them.
    r += z(s.PNum) + "&" + z(s.Build) + t(s.Raum) + z(s.Leute) + t(login) + "&" + z(listenAlterMs);
    r += z(s.FreierSpeicher) + t(s.PersCode) + b(s.AllesNix) + b(s.SperrInfo) + t(s.HauptRaum);
    r += t(chatServer1) + t(chatServer2);
    r += z(s.Sequenz) + b(s.ImTray) + z(s.ZeitGuete) + z(s.EditionsNummer) + t(s.InfoText);
    r += b(s.VServer) + b(s.VermittlungsFlag) + z(s.Servermodus) + t(s.Zusatztext) + z(s.P2PZustand) +
         z(pcsOhneC);
    return r;
}

void TPeerNetz::SendeMeineDaten(int slot) {
    if (!EigeneGueltig()) return;
    // Counts the linked players without the C mark, the own slot left out. It travels as field 41
    // and becomes PCsOhneC at the receiver.
    std::uint32_t pcs = 0;
    for (int i = 0; i < kSlots; ++i)
        if (i != EigeneNummer && SlotVerbunden(i) && !Spielerinnen[i].CMarke) ++pcs;
    // An age is sent and not a time, because the tick counts of two PCs have no common zero. 0
    // says that no list is known; the receiver ignores it.
    const std::int64_t alter = IPListeZeit ? static_cast<std::int64_t>(Jetzt() - IPListeZeit) : 0;
    // The chosen chat servers, once the room was entered more than ten seconds ago.
    std::string chat1, chat2;
    // Until then both names stay empty, which receivers take as the sign of a newcomer without a
    // chat server.
    if (RaumEintritt != 0 && Jetzt() - RaumEintritt > 10000) {
        int zweite = -1;
        const int beste = Routen.ChatServerNummerExt(zweite, false, 0);
        chat1 = Name(beste);
        chat2 = Name(zweite);
    }
    const std::string record = SpielerRecord(Eigene(), alter, pcs, chat1, chat2);
    if (slot == -1) {
        GlobalSendeBefehl(1, record);
    } else {
        SendeBefehlAn(1, slot, record);
    }
}

// Takes over a player's record in steps that build on each other: the room, then name and
// addresses, the checks for duplicates, the status, and last the introduction to others. A failed
// check returns early, and the rest of the record is not taken over.
void TPeerNetz::SpielerDatenEmpfangen(int s, const std::vector<std::string>& f) {
    if (!IstGueltigeNummer(s) || f.size() < 40) return;
    auto& sp = Spielerinnen[static_cast<std::size_t>(s)];
    // Has to be read before the new name is stored; at the end it decides whether the player is
    // reported as new.
    const bool unbekannt = sp.Name.empty() || sp.Name[0] == '?';
    const auto zahl = [&](std::size_t i, int vorgabe) { return ZahlOder(f[i], vorgabe); };
    sp.Raum = f[19];
    const long long alter = zahl(23, 0);
    // The sender's age becomes a time on the own tick: at tick 900000 an age of 60000 gives
    // 840000. The earlier of this and the stored time is kept. The comparison with t keeps the
    // unsigned subtraction from wrapping.
    if (alter > 0) {
        const std::uint64_t t = Jetzt();
        const std::uint64_t c =
            static_cast<std::uint64_t>(alter) >= t ? 0 : t - static_cast<std::uint64_t>(alter);
        if (IPListeZeit == 0 || c < IPListeZeit) IPListeZeit = c;
    }
    sp.FreierSpeicher = zahl(24, -1);
    sp.PersCode = f[25];
    sp.AllesNix = f[26] == "1";
    sp.SperrInfo = f[27] == "1";
    sp.HauptRaum = f[28];
    if (EigeneGueltig()) {
        const auto& e = Eigene();
        // One equal pair of room and main room is enough. Two empty main rooms do not count as
        // equal.
        const bool gleich = e.Raum == sp.Raum || e.HauptRaum == sp.Raum || e.Raum == sp.HauptRaum ||
                            (!sp.HauptRaum.empty() && e.HauptRaum == sp.HauptRaum);
        if (!gleich) {
            // The '?' in front keeps the slot out of GlobalSendeBefehl, and the slot number makes
            // the placeholder distinct.
            sp.Name = "?RaumERR" + std::to_string(s);
            SchliesseVerbindungMitNr(s, 10);
            return;
        }
    }
    if (!sp.Name.empty() && sp.Name[0] == '?') platform::PostMessage(FFenster, WM_PROCAUSFUEHREN, 8, 0);
    sp.Name = Kurz(f[0], 16);
    sp.WanIP = Kurz(f[1], 15);
    sp.Port = Kurz(f[2], 5);
    sp.LanIP = Kurz(f[13], 15);
    sp.AdresseAbweichend = f[14] == "1";
    sp.Sichtbar = f[15] == "1";
    sp.PNum = zahl(16, -1);
    sp.Build = zahl(18, 0);
    sp.Leute = static_cast<std::uint8_t>(zahl(20, 0));
    {
        // A decimal comma is accepted, so "45000,5" is read as 45000.5. If the field is empty or
        // characters follow the number, the server's time is taken instead.
        std::string l = f[21];
        for (char& c : l)
            if (c == ',') c = '.';
        char* ende = nullptr;
        const double v = std::strtod(l.c_str(), &ende);
        sp.LoginZeit = !l.empty() && ende && *ende == '\0' ? v : D.ServerZeitGMT();
    }
    sp.CMarke = f[12] == "1";
    sp.SpielNummer = Kurz(f[4], 16);
    sp.Tischbyte1 = static_cast<std::uint8_t>(zahl(5, 255));
    sp.Tischbyte2 = static_cast<std::uint8_t>(zahl(6, 255));
    sp.Tischbyte3 = static_cast<std::uint8_t>(zahl(7, 255));
    sp.SpielTypName = Kurz(f[8], 20);
    sp.SpielTyp = static_cast<std::uint8_t>(zahl(9, 0));
    sp.Tischzahl1 = zahl(10, 0);
    sp.Tischzahl2 = zahl(11, 0);
    IPAdressenCheck(s);
    DoppelteNamenCheck(s, false);
    // The check may have closed this very link: what follows is for a slot that still holds the player.
    if (sp.Name != Kurz(f[0], 16)) return;
    // The per-player options of spieler.txt and the conflicts are the community's (kvonline/community,
    // SpielerIni).
    if (!sp.OptS) SendeBefehlAn(76, s, "N");
    // A value outside 0 to 7, such as 9, becomes Warten instead of being cast. SpielNummer was
    // stored above, because SetzeStatusVon compares it with the own table.
    const int st = zahl(3, 0);
    SetzeStatusVon(s, st >= 0 && st <= 7 ? static_cast<TStatus>(st) : TStatus::Warten, 10);
    // -1 means that the sender gave no sequence, which counts as new. With 7 stored, 7 and 8 may
    // introduce the player and 6 may not; the record's other values are taken over in all three
    // cases.
    const int q = f.size() > 31 ? zahl(31, -1) : -1;
    // Only a record not older than the last one introduces its player.
    const bool neu = q == -1 || q >= sp.Sequenz;
    if (q != -1) sp.Sequenz = q;
    if (f.size() > 32) sp.ImTray = f[32] == "1";
    if (f.size() > 33) {
        sp.ZeitGuete = zahl(33, 0);
        ZeitAnfragen(s);
    }
    if (f.size() > 34) sp.EditionsNummer = zahl(34, 1);
    if (f.size() > 35) sp.InfoText = f[35];
    if (f.size() > 36) sp.VServer = f[36] == "1";
    if (f.size() > 37) sp.VermittlungsFlag = f[37] == "1";
    if (f.size() > 38) sp.Servermodus = static_cast<std::uint8_t>(zahl(38, 0));
    if (f.size() > 39) sp.Zusatztext = f[39];
    // Fields 40 and 41 may be missing, since the length test at the top asks for 40 fields, 0 to
    // 39. The stored values then stay.
    if (f.size() > 40) sp.P2PZustand = zahl(40, 2);
    if (f.size() > 41) sp.PCsOhneC = static_cast<std::uint8_t>(zahl(41, 0));
    if (neu && EigeneGueltig()) {
        const std::string& ich = Eigene().Name;
        // The sender named the own player as one of its two chat servers, so the introduction
        // falls to this client.
        if (!ich.empty() && (f[29] == ich || f[30] == ich)) {
            NeuenVorstellen(s);
        } else if (f[29].empty() && f[30].empty() && RaumEintritt != 0 && Jetzt() - RaumEintritt > 10000) {
            // The newcomer chose no chat server yet: the one that every client picks by address
            // introduces it.
            if (Routen.ChatServerSlot(s, false) == EigeneNummer ||
                Routen.ChatServerSlot(s, true) == EigeneNummer)
                NeuenVorstellen(s);
        }
    }
    if (sp.Raum.empty()) {
        SchliesseVerbindungMitNr(s, 9);
        return;
    }
    // The seen-players list is the community's (kvonline/community, SpielerListeErgaenzen).
    D.SendeBlockCodes(sp.Name);
    DoppelteNamenLoesen(s);
    // A player whose link began at or after VSGesendetZeit is reported as new as well, even if the
    // slot already had his name.
    if (unbekannt || sp.VerbundenSeit >= VS.VSGesendetZeit)
        VS.VSNeuerSpieler(s);
    else
        VS.SendeAlleAenderungen();
}

void TPeerNetz::ZeitAnfragen(int s) {
    try {
        if (!IstGueltigeNummer(s) || !EigeneGueltig()) return;
        const std::uint32_t o = static_cast<std::uint32_t>(Eigene().ZeitGuete);
        const std::uint32_t p =
            static_cast<std::uint32_t>(Spielerinnen[static_cast<std::size_t>(s)].ZeitGuete);
        // The own clock's error grows by what the PC's clock moved since it was set.
        const std::uint32_t x = o + static_cast<std::uint32_t>(D.UhrAbweichung());
        const bool fragen = o == 0 ? p > 0 && p < 2000 : x > 1000 && x + 100 < p;
        if (!fragen) return;
        const std::uint64_t jetzt = Jetzt();
        // The ten seconds hold across all players, not per player, so a burst of records leads to
        // one request. 0 means that none was sent yet.
        if (LetzteZeitAnfrage != 0 && jetzt - LetzteZeitAnfrage <= 10000) return;
        // The tick goes on the wire in its 32-bit form; the answer is the synchronised clock's.
        SendeBefehlAn(98, s, "GETTIME&" + std::to_string(static_cast<std::uint32_t>(jetzt)));
        LetzteZeitAnfrage = jetzt;
    } catch (...) {
        D.ExceptionProtokollieren("SyncAnfrage");
    }
}

// Decides which side links to the other. Without the C mark, the player's address goes to the one
// who asked; with it, the asker's address goes to the player. If both have the mark, nothing is
// sent. The search ends at the first linked slot of that name.
void TPeerNetz::WoIstSpieler(const std::string& name, int fragt) {
    if (!IstGueltigeNummer(fragt) || name.empty()) return;
    const auto& f = Spielerinnen[static_cast<std::size_t>(fragt)];
    for (int i = 0; i < kSlots; ++i) {
        const auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
        if (!SlotVerbunden(i) || sp.Name != name) continue;
        if (!sp.CMarke) {
            SendeBefehlAn(39, fragt, name + "&" + sp.WanIP + "&" + sp.Port + "&" + sp.LanIP + "&");
        } else if (!f.CMarke) {
            // The player with the C mark links out to the one who asked.
            SendeBefehlAn(39, i, f.Name + "&" + f.WanIP + "&" + f.Port + "&" + f.LanIP + "&");
        }
        return;
    }
}

void TPeerNetz::ClientListeVerbinden(const std::vector<std::string>& f) {
    // The fields come in groups of four: name, WAN address, LAN address, port. The bound skips an
    // incomplete group at the end: nine fields give two groups, and the ninth is ignored. A sender
    // behind the own router is reached by the LAN address.
    for (std::size_t i = 0; i + 3 < f.size(); i += 4) {
        const bool gleicherRouter = EigeneGueltig() && f[i + 1] == Eigene().WanIP;
        TriggerConnectionVormerken(f[i], gleicherRouter ? f[i + 2] : f[i + 1], f[i + 3], "client");
    }
}

void TPeerNetz::WatchSpeichern(const std::string& sektion, const std::string& vorsilbe,
                               const std::string& text) {
    try {
        auto& werte = D.WerteDatei();
        // The counter runs up to 99 and then starts at 0 again, so there are at most 100 files per
        // prefix and an old one is overwritten. The first report without a stored counter gets
        // number 1.
        const int zaehler = (werte.ReadInteger(sektion, "Counter", 0) + 1) % 100;
        werte.WriteInteger(sektion, "Counter", zaehler);
        std::filesystem::create_directories(D.DatenOrdner() + "Daten");
        std::ofstream aus(D.DatenOrdner() + "Daten/" + vorsilbe + std::to_string(zaehler) + ".txt",
                          std::ios::binary);
        aus << common::Utf8ZuAnsi(text);
        // Opening it with the desktop and the administrator's heading are the shell helpers' and the
        // diagnostics' (kvonline/shell, HOpenURL; the connection report).
    } catch (...) {
        D.ExceptionProtokollieren(sektion);
    }
}

void TPeerNetz::DoppelteNamenLoesen(int s) {
    try {
        if (!IstGueltigeNummer(s) || s == EigeneNummer) return;
        const std::string name = Name(s);
        // Both ends compare the same two names, so they do not both close links. The end with the
        // smaller name closes its other links to that player; the end with the greater name sends
        // command 54, which starts DoppelteNamenCheck at the other end. Own "B" against "A" sends
        // 54.
        const bool a = EigeneGueltig() && Eigene().Name > name;
        if (SlotVerbunden(s) && Spielerinnen[s].LinkZustand != 2) {
            for (int i = 0; i < kSlots; ++i) {
                // A link that is still being set up counts as a duplicate too, since just closed
                // sockets are passed over.
                if (i == s || SockZustand(i) == TSockZustand::Geschlossen || Name(i) != name) continue;
                if (a) {
                    SendeBefehlAn(54, s, "");
                    return;
                }
                SchliesseVerbindungMitNr(i, 23);
            }
        }
        // The C-player table entries of that name are the routing's (kvonline/peer routing).
    } catch (...) {
    }
}

}  // namespace kvonline::peer
