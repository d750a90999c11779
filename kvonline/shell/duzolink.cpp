// The online client's end of the local link to the game program: who starts whom, the two
// carriers (TCP on 127.0.0.1, or the user's local socket named after each main window in place of
// window messages), the greeting, the keep-alive with its fall-back to the local socket, and the
// frames of the game program.
//
// Only the partner links: on TCP the game program we started shows the one-time token we gave it
// (its first frame), and the game program that started us gets the token it gave us as our first
// frame; on the local socket the system names the peer's process, which must be the game program's.

#include <algorithm>
#include <filesystem>

#include "common/ansitext.h"
#include "common/anwendungsdatendir.h"
#include "common/linkschutz.h"
#include "common/onlinerahmen.h"
#include "common/texte.h"
#include "kvonline/shell/kvonlineform.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/process.h"

namespace kvonline::shell {

namespace {

// The text between the marker and the next "/" (or the end).
std::string Teil(const std::string& p, const std::string& marke, bool bisEnde = false) {
    const auto a = p.find(marke);
    if (a == std::string::npos) return {};
    const auto b = bisEnde ? std::string::npos : p.find('/', a + marke.size());
    return p.substr(a + marke.size(), b == std::string::npos ? std::string::npos : b - a - marke.size());
}

}  // namespace

// ---------------------------------------------------------------- who starts whom

bool TkvOnlineForm::VonDuzoGestartet() {
    // True means that the game program's request was accepted, not that the link is up: on TCP the
    // connection is still being made when the method returns, and TavolinaVerbunden carries on
    // from there.
    try {
        if (Parameter.size() != 1 || Parameter[0].rfind("/PORT:", 0) != 0) return false;
        const std::string p = Parameter[0];
        const std::string port = Teil(p, "/PORT:"), adresse = Teil(p, "/ADDR:");
        // The user name is the last part and runs to the end, so a "/" inside the name does not
        // cut it.
        OnlineBenutzer = Teil(p, "/USER:", true);
        ProtokollZeile(0, "=================================================");
        ProtokollZeile(0, Edition.Produktname + " fordert kvOnline zur Verbindung auf:");
        ProtokollZeile(0, "Local Port " + port);
        ProtokollZeile(0, "Adresse    " + adresse);
        ProtokollZeile(0, "User       " + OnlineBenutzer);
        // With the local socket as the carrier, our window is announced here already; the checks
        // of port and address below then decide only the return value.
        if (!DuzoTcpVerbindung) DuzoFensterSuchen();
        // Checked before std::stoi below, which would throw on a text that is not a number.
        if (!common::IstLinkZahl(port)) return false;
        // The local link stays on this machine.
        if (adresse != "127.0.0.1" && adresse != "localhost") {
            ProtokollZeile(0, "Adresse " + adresse + " ist nicht lokal");
            return false;
        }
        ProtokollZeile(0, "kvOnline wurde von " + Edition.Produktname + " gestartet.");
        ProtokollZeile(0, "kvOnline verbindet jetzt mit " + Edition.Produktname + " " + adresse + ":" + port);
        if (DuzoTcpVerbindung) {
            const bool standard = !Werte || Werte->ReadBool("LANIP", "Default", true);
            auto s = std::make_unique<platform::TcpSocket>();
            // The raw pointer is kept because ownership moves to FTavolina in the next step. The
            // handlers have to be in place before ConnectToHost, or the connected event could find
            // nobody listening.
            platform::TcpSocket* roh = s.get();
            // The game program that started us learns first who we are: FEigenesToken goes out on connect.
            TavolinaSocketSetzen(std::move(s), true);
            // Marks the connection as one we opened ourselves; TavolinaVerbunden sends our token
            // only when this is set, so it must be set before connecting.
            FVerbindeTcp = true;
            roh->ConnectToHost(adresse, std::stoi(port), standard ? std::string() : adresse);
        }
        return true;
    } catch (...) {
        ExceptionProtokollieren("eventuellmitjassverbinden");
        return false;
    }
}

// Opens the TCP port for the game program if TCP is the carrier, then posts procedure 17 so that
// the start follows from the message loop. When no port can be opened, 17 is not posted. Listening
// for the other players begins in either case.
void TkvOnlineForm::ListenAufforderung(bool listen) {
    try {
        const std::string basis = Werte ? Werte->ReadString("VERBINDUNG", "BASISPORT", "7000") : "7000";
        // Written back even if unchanged, so that the default also stands in the settings file and
        // can be edited there.
        if (Werte) Werte->WriteString("VERBINDUNG", "BASISPORT", basis);
        ProtokollZeile(0, "jasssocket.listen?");
        if (listen && DuzoTcpVerbindung) {
            ProtokollZeile(0, "JA");
            // A setting that is not a usable number falls back to 7000 instead of throwing in
            // std::stoi.
            int port = common::IstLinkZahl(basis) ? std::stoi(basis) : 7000;
            FListen = std::make_unique<platform::TcpListener>();
            bool lauscht = false;
            // Tries up to 100 ports in a row, 7000 to 7099 with the default. The loop's ++port
            // also runs after the successful try, so port is then one too high; the real one is
            // read from the listener below.
            for (int versuch = 0; versuch < 100 && !lauscht; ++versuch, ++port) {
                ProtokollZeile(0, Edition.Produktname +
                                      " Socket geht auf Listen auf : 127.0.0.1:" + std::to_string(port));
                lauscht = FListen->Listen("127.0.0.1", port);
            }
            if (!lauscht) {
                FListen.reset();
                Melde(22, true);
                F.AnmeldenAktiv(false);
            } else {
                DuzoLinkPort = std::to_string(FListen->Port());
                // The token must exist before the first client can arrive and before DuzoStarten
                // hands it to the game program.
                FToken = common::NeuesLinkToken();
                FListen->onNewClient = [this](std::unique_ptr<platform::TcpSocket> s) {
                    // Once a partner is linked, or while we are closing, a newcomer is only
                    // counted; its socket ends with the unique_ptr that goes out of scope here.
                    if (SchliessenSchritt != 0 || FTavolina) {
                        ++Abgewiesen;
                        return;
                    }
                    // A few waiting connections at most: the one that waited longest goes.
                    if (FKandidaten.size() >= 4) {
                        ++Abgewiesen;
                        FKandidaten.erase(FKandidaten.begin());
                    }
                    // The handlers hold the raw address of the candidate. It stays the same while
                    // the list grows or shrinks, because the list holds pointers and not the
                    // objects themselves. On close the candidate removes itself by that address.
                    auto k = std::make_unique<Kandidat>();
                    k->leitung = std::move(s);
                    Kandidat* roh = k.get();
                    k->leitung->SetEvents({{},
                                           [this, roh](const std::string& b) { KandidatLesen(roh, b); },
                                           [this, roh] {
                                               std::erase_if(FKandidaten,
                                                             [roh](const auto& x) { return x.get() == roh; });
                                           },
                                           {}});
                    FKandidaten.push_back(std::move(k));
                };
                // The port is open: now the game program may be started.
                ProzedurPosten(17);
            }
        } else {
            // Without TCP there is no port to wait for, so the start is posted at once.
            ProzedurPosten(17);
            ProtokollZeile(0, "NEIN - WM Verbindung - Duzo starten");
        }
        Netz->ListenAufDieAnderen();
    } catch (...) {
        ExceptionProtokollieren(std::string("ListenAufforderung li=") + (listen ? "1" : "0"));
    }
}

// Starts the game program with the carrier's parameters, or only notes the start if the game
// program started us. A failed start is logged, and procedure 78 is posted all the same.
void TkvOnlineForm::DuzoStarten() {
    try {
        common::TMeinIniFile optionen(DatenOrdner() + "optionen.txt", WerteDienste);
        ProtokollAn = optionen.ReadString("kvOnline", "proto", "N") == "Y";
        // The first yes turns logging off for this run only; the second question decides whether
        // optionen.txt keeps it.
        if (ProtokollAn && platform::messageBoxYesNo(Titel(), "Protokoll ausschalten?", false)) {
            ProtokollAn = false;
            if (platform::messageBoxYesNo(Titel(), "Protokoll-Einstellung speichern?", false))
                WriteOptionenTxt("kvOnline", "proto", "N");
        }
        DuzoGestartet = true;
        // We were started by the game program, so starting it here would give a second one.
        if (!Parameter.empty() && Parameter[0].rfind("/PORT:", 0) == 0) {
            ProtokollZeile(0, "kvOnline wurde von Duzo gestartet.");
        } else {
            const std::string programm = DuzoOrdner + kDuzoProgramm;
            std::string parameter;
            std::vector<std::pair<std::string, std::string>> umgebung;
            // The port text is filled only after a successful Listen, so an empty one leads to the
            // local socket even with TCP chosen.
            if (DuzoTcpVerbindung && !DuzoLinkPort.empty()) {
                parameter = "/PORT:" + DuzoLinkPort + "/ADDR:127.0.0.1/USER:" + OnlineBenutzer;
                // The game program shows this token as its first frame; nothing else may link.
                umgebung.emplace_back(kLinkTokenVariable, FToken);
            } else {
                // The server has to listen before the program starts, since the new process learns
                // our window from the parameter and may connect immediately.
                LokalBereitstellen();
                parameter = "/WMC:" + std::to_string(Handle) + "/USER:" + OnlineBenutzer;
            }
            ProtokollZeile(0, "Duzo starten: " + programm + " " + parameter);
            // The process id is kept because LokalerPartner and DuzoFensterSuchen recognise the
            // game program by it. A negative id means the start failed and matches no peer.
            DuzoPid = platform::startProgram(programm, {parameter}, DuzoOrdner, umgebung);
            if (DuzoPid < 0) ProtokollZeile(0, "Duzo starten fehlgeschlagen");
        }
        ProzedurPosten(78);
    } catch (...) {
        ExceptionProtokollieren("DuzoStarten");
    }
}

// ---------------------------------------------------------------- TCP

void TkvOnlineForm::TavolinaSocketSetzen(std::unique_ptr<platform::Line> leitung, bool bestaetigt) {
    // Takes over the line and drops the one held before. SendeAnDuzo sends nothing on TCP unless
    // bestaetigt was true; passing a null line just ends the link.
    FTavolina = std::move(leitung);
    FTavolinaGeprueft = bestaetigt;
    if (!FTavolina) return;
    FTavolina->SetEvents({[this] { TavolinaVerbunden(); }, [this](const std::string& b) { TavolinaDaten(b); },
                          [this] { TavolinaGeschlossen(); },
                          [this](int c, const std::string& t) { TavolinaFehler(c, t); }});
}

// Collects the bytes of one waiting connection until its token can be judged. A wrong token
// removes the candidate; the right one turns it into the link and ends the listening.
void TkvOnlineForm::KandidatLesen(Kandidat* k, const std::string& bytes) {
    k->puffer += bytes;
    const common::TLinkTokenUrteil urteil = common::LinkTokenPruefen(k->puffer, 250, FToken);
    // The token frame may arrive in several pieces, so an undecided buffer simply waits for the
    // next bytes.
    if (urteil == common::TLinkTokenUrteil::Offen) return;
    const bool echt = urteil == common::TLinkTokenUrteil::Partner;
    if (!echt) {
        ++Abgewiesen;
        ProtokollZeile(0, "tavolinasocket: Verbindung ohne gültigen Schlüssel abgewiesen");
        // This destroys the candidate k points to, so k must not be touched afterwards.
        std::erase_if(FKandidaten, [k](const auto& x) { return x.get() == k; });
        return;
    }
    // The one connection: the listener and every other waiting one go.
    std::unique_ptr<platform::Line> leitung = std::move(k->leitung);
    // Line and buffer are moved out first, because clearing the list in the next step destroys the
    // candidate that owns them.
    std::string rest = std::move(k->puffer);
    FKandidaten.clear();
    FListen.reset();
    // The token is good for one link only.
    FToken.clear();
    ProtokollZeile(0, Edition.Produktname + " Socket verbunden.");
    TavolinaSocketSetzen(std::move(leitung), true);
    // An accepted socket is already connected, so the greeting is started by hand. It comes before
    // the remaining bytes, so that DuzoVerbunden is set and our hello is sent before the partner's
    // first frames are handled.
    TavolinaVerbunden();
    // Frames that came in together with the token are already read from the socket; without this
    // call they would lie unhandled until more data arrived.
    if (!rest.empty()) TavolinaDaten(rest);
}

// Reached in two ways: by the connected event when we dialled, and directly from KandidatLesen
// when the game program did. Only the first case sends a token.
void TkvOnlineForm::TavolinaVerbunden() {
    if (SchliessenSchritt != 0) return;
    if (FVerbindeTcp) {
        // Cleared before sending, so the token goes out once for a connection attempt. It has to
        // precede LinkHallo, as the other side expects it as the first frame.
        FVerbindeTcp = false;
        if (!FEigenesToken.empty())
            FTavolina->Send(common::OnlineRahmen(249, std::string(kLinkTokenWort) + "&" + FEigenesToken));
    }
    ProtokollZeile(0, Edition.Produktname + " Socket Status -> Connected");
    DuzoVerbunden = true;
    LinkHallo();
}

// Sends the opening frames in a fixed order: 223 with the greeting, 226, then 238 with "1" or "0"
// for closing together with us. Without a settings file the answer is "1".
void TkvOnlineForm::LinkHallo() {
    ProtokollZeile(0, "kvOnline sendet an " + Edition.Produktname + "  : Hello " + Edition.Produktname);
    SendeAnDuzo(223, "Hello " + Edition.Produktname);
    BasisPortsAnfragen();
    const bool schliessen = !Werte || Werte->ReadBool("Einstellungen", "TavolinaSchliessen", true);
    ProtokollZeile(0, Edition.Produktname + " mitteilen, ob es schliessen soll, wenn kvOnline zu geht: " +
                          (schliessen ? "1" : "0"));
    SendeAnDuzo(238, schliessen ? "1" : "0");
    // From now on the loss of the TCP line closes the online client, see TavolinaGeschlossen;
    // before this point a close only changes the status.
    DuzoLinkWarAktiv = true;
    // The keep-alive runs with the main periodic timer while the link is up.
    PingTimer.SetEnabled(true);
    StatusLabelSetzen();
}

void TkvOnlineForm::BasisPortsAnfragen() {
    SendeAnDuzo(226, "");
}

// Both carriers deliver here and share one buffer, so the frames are cut in the same way whichever
// way they came.
void TkvOnlineForm::TavolinaDaten(const std::string& bytes) {
    if (SchliessenSchritt != 0 || bytes.empty()) return;
    DuzoPuffer += bytes;
    // Slot -1 stands for the game program as the sender.
    BefehleAbarbeiten(-1);
}

void TkvOnlineForm::TavolinaGeschlossen() {
    if (SchliessenSchritt != 0) return;
    DuzoVerbunden = false;
    ProtokollZeile(0, Edition.Produktname + " Socket Status -> Closed");
    StatusLabelSetzen();
    // Losing the TCP line ends the online client only if the greeting had gone out and TCP is
    // still the carrier. After DuzoAnpingen has switched to the local socket, a late close of the
    // old TCP line does not close the client.
    if (DuzoLinkWarAktiv && DuzoTcpVerbindung) {
        ProtokollZeile(0, Edition.Produktname + " Socket geschlossen");
        F.Schliessen();
    }
}

void TkvOnlineForm::TavolinaFehler(int code, const std::string& text) {
    if (SchliessenSchritt != 0) return;
    // Must be cleared before BeiVerbindungsProblemUmschalten is asked below, because that method
    // switches only while the link counts as down.
    DuzoVerbunden = false;
    ProtokollZeile(0, "Der Socket zur Verbindung mit " + Edition.Produktname + " meldet einen Fehler.");
    ProtokollZeile(0, "Error " + std::to_string(code));
    ProtokollZeile(0, text);
    ProtokollZeile(0, "");
    // WSAEADDRINUSE, the address is already in use. If the switch to the other carrier was made,
    // the user has already been told and the error box is left out.
    if (code == 10048) {
        ProtokollZeile(0, "tavolinasocketError WSAEADDRINUSE");
        if (BeiVerbindungsProblemUmschalten()) {
            ProtokollZeile(0, "beiVerbindungsProblemUmschalten");
            return;
        }
    }
    platform::messageBoxError(Titel(), "Fehler bei der Verbindung mit " + Edition.Produktname + "\n" +
                                           "Socket Fehler " + std::to_string(code) + "\n" + text);
}

// ---------------------------------------------------------------- sending

bool TkvOnlineForm::SendeAnDuzo(int befehl, const std::string& text) {
    try {
        // The frames carry ANSI text while the program works in UTF-8; the log below gets the
        // UTF-8 text.
        const std::string ansi = common::Utf8ZuAnsi(text);
        if (ProtokollAn) VerkehrProtokollieren(false, befehl, common::LinkTextFuerProtokoll(befehl, text));
        const std::string rahmen = common::OnlineRahmen(befehl, ansi);
        if (DuzoTcpVerbindung) return !(FTavolina && FTavolinaGeprueft && FTavolina->Send(rahmen));
        SendeWMCopyData(rahmen, 0);
        return false;
    } catch (...) {
        ExceptionProtokollieren("SendeAnDuzo b=" + std::to_string(befehl));
        return true;
    }
}

// Sends on the local socket if it is connected; otherwise the frame waits and a connection to the
// target window is opened. A target of 0 means the known window of the game program, and without
// one the frame is dropped.
void TkvOnlineForm::SendeWMCopyData(const std::string& rahmen, platform::HWND ziel) {
    if (rahmen.empty()) return;
    if (FLokal && FLokal->IsConnected()) {
        FLokal->Send(rahmen);
        return;
    }
    if (ziel == 0) ziel = DuzoFensterHandle;
    // The limit of 1000 waiting frames keeps the queue from growing while a connection does not
    // come about; frames beyond it are dropped.
    if (ziel <= 0 || FLokalWartend.size() >= 1000) return;
    FLokalWartend.push_back(rahmen);
    if (FLokal) return;  // connecting
    auto s = std::make_unique<platform::LocalSocket>();
    // As on TCP, ownership and handlers come first and connecting last, so the connected handler
    // that sends the waiting frames is already set.
    platform::LocalSocket* roh = s.get();
    LokaleLeitungSetzen(std::move(s));
    roh->ConnectToWindow(ziel);
}

// ---------------------------------------------------------------- the local socket

void TkvOnlineForm::LokaleLeitungSetzen(std::unique_ptr<platform::Line> leitung) {
    // Serves both directions, the line we open ourselves and the one LokalBereitstellen accepts. A
    // line held before is released.
    FLokal = std::move(leitung);
    if (!FLokal) return;
    FLokal->SetEvents({[this] {
                           // The waiting frames go out in the order in which they were queued,
                           // which keeps the greeting ahead of later commands.
                           for (const auto& r : FLokalWartend) FLokal->Send(r);
                           FLokalWartend.clear();
                       },
                       [this](const std::string& b) { TavolinaDaten(b); },
                       [this] {
                           ProtokollZeile(0, "WM Verbindung geschlossen");
                           FLokalWartend.clear();
                           // Only the loss of a working link is reported by procedure 52. If TCP
                           // carries the link, or no hello was received yet, closing this line has
                           // no further effect.
                           if (!DuzoTcpVerbindung && DuzoVerbunden && SchliessenSchritt == 0) {
                               DuzoVerbunden = false;
                               ProzedurPosten(52);
                           }
                       },
                       [this](int, const std::string& t) {
                           FLokalWartend.clear();
                           FLokal.reset();
                           ProtokollZeile(0, "WM_COPYDATA " + t);
                       }});
}

// Decides by the process id whether a local peer is the game program. Either the known window
// belongs to that process or we started it ourselves.
bool TkvOnlineForm::LokalerPartner(long long pid) const {
    if (pid <= 0) return false;
    // A window handle carries its process id above the lowest 8 bits: handle 315905 divided by 256
    // gives process 1234.
    if (DuzoFensterHandle > 0 && pid == DuzoFensterHandle / 256) return true;
    return pid == DuzoPid;
}

// Can be called repeatedly; the server is set up once and listens under the name of our main
// window, which the game program learns from "/WMC:" or from AppNameSenden.
void TkvOnlineForm::LokalBereitstellen() {
    if (FLokalServer) return;
    FLokalServer = std::make_unique<platform::LocalServer>();
    if (!FLokalServer->Listen(Handle)) {
        ProtokollZeile(0, "kvOnline lokaler Kanal nicht verfügbar");
        return;
    }
    FLokalServer->onNewClient = [this](std::unique_ptr<platform::LocalSocket> s) {
        // A peer is turned away while we are closing, if its process is not the game program's, or
        // if a connected line already exists. A line of ours that is still connecting is replaced
        // instead.
        if (SchliessenSchritt != 0 || !LokalerPartner(s->PeerProcessId()) ||
            (FLokal && FLokal->IsConnected())) {
            ++Abgewiesen;
            ProtokollZeile(0, "WM Verbindung eines fremden Prozesses abgewiesen");
            return;
        }
        LokaleLeitungSetzen(std::move(s));
    };
}

void TkvOnlineForm::DuzoFensterSuchen() {
    try {
        // Our own server comes first, because the message sent below tells the game program the
        // window under which it can reach us.
        LokalBereitstellen();
        // The game program's windows: the one we know, else those of the game program we started
        // (never every window of the user).
        std::vector<platform::HWND> ziele;
        if (DuzoFensterHandle > 0)
            ziele.push_back(DuzoFensterHandle);
        else if (DuzoPid > 0)
            ziele = platform::LocalServer::WindowsOfProcess(DuzoPid);
        for (platform::HWND z : ziele) AppNameSenden(z);
    } catch (...) {
        ExceptionProtokollieren("DuzoFensterSuchen");
    }
}

// Announces our window handle and program file in a frame 249, for example "KVONLINE
// APPNAME&315905&" followed by the path. It goes directly to the local socket and not through
// SendeAnDuzo, since a target window can be given here.
void TkvOnlineForm::AppNameSenden(platform::HWND ziel) {
    const std::string text = "KVONLINE APPNAME&" + std::to_string(Handle) + "&" + common::ProgrammDatei();
    SendeWMCopyData(common::OnlineRahmen(249, common::Utf8ZuAnsi(text)), ziel);
}

// ---------------------------------------------------------------- keep-alive

void TkvOnlineForm::DuzoAnpingen() {
    // DuzoPingStart is the tick of the oldest unanswered keep-alive, and 0 means none is open. As
    // long as no answer comes, each call takes the age of that one as DuzoPing, so the value grows
    // even in complete silence.
    try {
        if (DuzoPingStart != 0) {
            const std::uint32_t jetzt = platform::GetTickCount();
            // The tick counter has wrapped past its 32 bits; the difference would be meaningless,
            // so measuring starts again.
            if (jetzt < DuzoPingStart) {
                DuzoPingStart = 0;
                DuzoPing = 0;
            } else {
                DuzoPing =
                    static_cast<std::int32_t>(std::min<std::uint32_t>(jetzt - DuzoPingStart, kKeinPing));
            }
        }
        const std::uint32_t jetzt = platform::GetTickCount();
        // Set only if nothing is open; moving it on with each keep-alive would hide how long the
        // answer has been missing.
        if (DuzoPingStart == 0) DuzoPingStart = jetzt;
        // The tick travels in the frame and comes back in the answer, so DuzoPongVerarbeiten can
        // compute the round trip without a list of sent keep-alives.
        SendeAnDuzo(249, "KVPING&" + std::to_string(jetzt));
        // An age of 10 seconds or more counts as a failure. With an open tick of 50000, the call
        // at 59000 gives 9000 and passes, the one at 60000 gives 10000 and counts.
        if (DuzoPing != kKeinPing && static_cast<std::uint32_t>(DuzoPing) >= 10000) {
            ProtokollZeile(0, "!! DuzoPing=" + std::to_string(DuzoPing));
            ++DuzoPingFehler;
            if (DuzoTcpVerbindung && DuzoPingFehler >= 3) {
                ProtokollZeile(0, "!! 3 Jasspingfehler => Umschalten von tcp auf WM");
                // The carrier changes for this run only, as no setting is written here. It must
                // change before the search, so that frames sent from now on take the local socket.
                DuzoTcpVerbindung = false;
                DuzoFensterSuchen();
            }
        }
    } catch (...) {
        ExceptionProtokollieren("DuzoAnpingen");
    }
}

// Takes the tick that the game program returned and sets DuzoPing to the round trip. Text that is
// not a number and negative values are ignored.
void TkvOnlineForm::DuzoPongVerarbeiten(const std::string& rest) {
    std::int64_t tick = 0;
    if (!common::GanzeZahlLesen(common::Getrimmt(rest), tick) || tick < 0) return;
    const std::uint32_t jetzt = platform::GetTickCount();
    const auto t = static_cast<std::uint32_t>(tick);
    // A tick of 0 answers no keep-alive of ours.
    if (t != 0)
        DuzoPing = jetzt < t ? 0 : static_cast<std::int32_t>(std::min<std::uint32_t>(jetzt - t, kKeinPing));
    // An answer to the open keep-alive or to a later one ends the waiting. With 50000 open, an
    // answer to 49000 leaves it open, and one to 50000 clears it.
    if (t >= DuzoPingStart) DuzoPingStart = 0;
    // While a game runs, the table learns of a slow answer once and of the next two timely ones.
    if (t == 0 || !Netz || !Netz->EigeneNummerGueltig()) return;
    // EigeneNummerGueltig was checked just before, which is what makes the index usable.
    const auto& ich = Netz->Spielerinnen[static_cast<std::size_t>(Netz->EigeneNummer)];
    if (ich.Status != peer::TStatus::SpielLaeuft) return;
    // Answers of 12000, 40, 35 and 50 ms report "1", "0", "0" and then nothing: the slow one sets
    // the counter to 2, and each timely one uses up a step.
    if (DuzoPing > 10000 && DuzoPing != kKeinPing) {
        DuzoProblemNachlauf = 2;
        Netz->DuzoProblemMelden(ich.SpielNummer, "1");
    } else if (DuzoProblemNachlauf > 0) {
        --DuzoProblemNachlauf;
        Netz->DuzoProblemMelden(ich.SpielNummer, "0");
    }
}

// No measurement yet counts as good, and so does 10000 ms exactly. Otherwise the user is warned,
// another keep-alive is sent and the change of carrier is tried. The result is false in that case,
// even if the change succeeded.
bool TkvOnlineForm::IstDuzoVerbindungOK() {
    if (DuzoPing == kKeinPing || static_cast<std::uint32_t>(DuzoPing) <= 10000) return true;
    Melde(324, true);
    ProtokollZeile(0, "FEHLER!! Duzo und Zavudorude sind nicht miteinander verbunden. Firewallproblem!");
    ProtokollZeile(0, "jassping = " + std::to_string(DuzoPing));
    DuzoAnpingen();
    if (BeiVerbindungsProblemUmschalten()) {
        ProtokollZeile(0, "beiVerbindungsProblemUmschalten = true");
        ProtokollZeile(0, "kvOnline : Abmelden und Schliessen");
        // The changed setting is meant for the next start, so this run logs off and closes through
        // the posted procedure.
        ProzedurPosten(72);
    } else {
        ProtokollZeile(0, "beiVerbindungsProblemUmschalten=false");
    }
    return false;
}

// Writes the other carrier into the settings when the present one has no link, and returns true if
// it did. DuzoTcpVerbindung itself stays as it is, so the running link is not moved. With a
// working link nothing is switched and the result is false.
bool TkvOnlineForm::BeiVerbindungsProblemUmschalten() {
    bool ergebnis = false;
    try {
        // On TCP both signs are needed for a working link: the greeted state and a socket that is
        // still connected.
        if (DuzoTcpVerbindung && (!DuzoVerbunden || !(FTavolina && FTavolina->IsConnected()))) {
            ProtokollZeile(0, "LokalerSocket TRUE - keine Verbindung! FIREWALL Problem");
            Melde(51, true);
            ergebnis = true;
            ProtokollZeile(0, "Umschalten auf Windows Messages");
            Melde(365, false);
            if (Werte) Werte->WriteBool("Einstellungen", "kvZavudoRude_WM", true);
            // The answer does not influence the result; a no only sets "verbproblem" to false.
            if (platform::messageBoxYesNo(Titel(), MeldungsText(375), true)) {
                ProtokollZeile(0, "JA");
            } else {
                ProtokollZeile(0, "NEIN");
                if (Werte) Werte->WriteBool("Einstellungen", "verbproblem", false);
            }
        } else if (!DuzoTcpVerbindung && !DuzoVerbunden) {
            ProtokollZeile(0, "Verbindung via Windows Messages - keine Verbindung! FIREWALL Problem");
            Melde(366, true);
            ProtokollZeile(0, "Umschalten auf tcp");
            if (Werte) Werte->WriteBool("Einstellungen", "kvZavudoRude_WM", false);
            ergebnis = true;
            if (!platform::messageBoxYesNo(Titel(), MeldungsText(375), true) && Werte)
                Werte->WriteBool("Einstellungen", "verbproblem", false);
        }
        // Written to disk at once, because the callers may close the program right after this.
        if (Werte) Werte->UpdateFile();
    } catch (...) {
        ExceptionProtokollieren("beiVerbindungsProblemUmschalten");
    }
    return ergebnis;
}

// ---------------------------------------------------------------- the game program's frames

void TkvOnlineForm::BefehleAbarbeiten(int slot) {
    // The slots of the room belong to the peer mesh's dispatcher (kvonline/peer).
    if (slot != -1 || SchliessenSchritt != 0) return;
    // Handles one frame per call. An incomplete frame stays in the buffer until TavolinaDaten adds
    // more bytes.
    try {
        int befehl = -1, ergebnis = 0;
        std::vector<std::string> felder;
        std::string text;
        common::OnlineRahmenLesen(DuzoPuffer, befehl, felder, ergebnis, text);
        if (ergebnis == common::RahmenUnvollstaendig) return;
        if (ergebnis != common::RahmenGelesen) {
            // Out of step: what is left cannot be cut into frames any more.
            DuzoPuffer.clear();
            ProtokollZeile(0, "Datenstrom Error=" + std::to_string(ergebnis));
            return;
        }
        // Further frames are handled through a posted message and not in a loop, so other window
        // messages get their turn between them. The -1 is the slot of the game program.
        if (!DuzoPuffer.empty()) platform::PostMessage(Handle, WM_NOCHMEHRABARBEITEN, 0, -1);
        // Converted only after the frame has been cut into fields, as cutting works on the ANSI
        // bytes of the line.
        for (auto& f : felder) f = common::AnsiZuUtf8(f);
        text = common::AnsiZuUtf8(text);
        if (ProtokollAn) VerkehrProtokollieren(true, befehl, text);
        // A repeated token is nothing.
        if (befehl == 250 && !felder.empty() && felder[0] == kLinkTokenWort) return;
        // Frame 250 is left out of this log line; it goes to DuzoTextBefehl.
        if (befehl >= 200 && befehl <= 253 && befehl != 250)
            ProtokollZeile(befehl, "<< " + Edition.Produktname + " " + text);
        if (befehl == 250)
            DuzoTextBefehl(text);
        else
            DuzoBefehl(befehl, felder, text);
    } catch (...) {
        ExceptionProtokollieren("BefehleAbarbeiten s=-1");
    }
}

// Handles the frames that concern the shell itself; any other number is passed on to the peer
// mesh.
void TkvOnlineForm::DuzoBefehl(int befehl, const std::vector<std::string>& felder, const std::string& text) {
    switch (befehl) {
        case 221:
            F.NachVorn();
            break;
        case 224:
            // The game program's hello, once a run.
            if (DuzoBegruesst) break;
            // Set here as well as in TavolinaVerbunden: on the local socket there is no TCP
            // connect event, so this hello is what marks the link as up.
            DuzoVerbunden = true;
            if (!felder.empty())
                ProtokollZeile(224, "kvOnline empfängt von " + Edition.Produktname + " : " + felder[0]);
            ProtokollZeile(224, "kvOnline und " + Edition.Produktname + " sind miteinander verbunden.");
            SendeAnDuzo(206, F.AnmeldeName() + "&");
            SendeDebugAnDuzo();
            // The automatic log-in follows its owner (kvonline/community).
            DuzoBegruesst = true;
            StatusLabelSetzen();
            break;
        case 227:
            ProtokollZeile(227, Edition.Produktname + " meldet den Port " + text);
            OnlineFensterInVordergrund(3);
            break;
        case 248:
            // The first character selects the meaning: "1" closes the online client, and
            // "2C:\Spiel\" reports the game program's folder "C:\Spiel\".
            if (text == "1") {
                F.Schliessen();
            } else if (!text.empty() && text[0] == '2') {
                DuzoOrdner = text.substr(1);
                // The flag is set before the access test, so the test runs once even if the folder
                // is reported again.
                if (!ZugriffstestGelaufen) {
                    ZugriffstestGelaufen = true;
                    Zugriffstest(2);
                }
            }
            // "3": the relay-server table belongs to the lobby (kvonline/lobby).
            break;
        case 254:
            ProtokollZeile(254, ">> " + Edition.Produktname + " : " + text);
            break;
        default:
            Netz->DuzoBefehl(befehl, felder, text);
            break;
    }
}

}  // namespace kvonline::shell
