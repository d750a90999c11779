/*
 * Carries commands between the game program and the online client over one of two lines, FTcp or
 * FLokal. Bytes from both lines collect in OnlineEingangsPuffer; OnlineBefehlAbarbeiten cuts one
 * frame per call from it, and the words of the set-up are answered here while other commands go to
 * U. SendeAnOnlineClient picks the line by OnlineTransportTcp, which starts as true and turns
 * false once the client introduces its window. StartSetzen has to run before OnlineSocketVerbinden
 * and OnlineFensterSuchen, because both read FStart. When this program starts the client itself,
 * connections wait in FKandidaten until one of them shows FToken.
 */
#include "duzo/network/onlinelink.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "common/ansitext.h"
#include "common/anwendungsdatendir.h"
#include "common/linkschutz.h"
#include "common/meininifile.h"
#include "common/onlinerahmen.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/process.h"

namespace duzo::network {

namespace {

constexpr const char* kTitel = "Tavolina!!";

std::string Getrimmt(const std::string& text) {
    const auto a = text.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    const auto b = text.find_last_not_of(" \t\r\n");
    return text.substr(a, b - a + 1);
}

std::string Gross(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool IstLoopback(const std::string& adresse) {
    return adresse == "127.0.0.1" || adresse == "localhost" || adresse == "::1";
}

}  // namespace

// A connection to the listener that has not shown the token yet.
struct TOnlineVerbindung::Kandidat {
    std::unique_ptr<platform::TcpSocket> leitung;
    // Gathers the bytes until the token can be judged, since TCP may deliver the first frame in
    // pieces.
    std::string puffer;
};

TOnlineVerbindung::TOnlineVerbindung(TOnlineLinkUmgebung& umgebung) : U(umgebung) {}

TOnlineVerbindung::~TOnlineVerbindung() = default;

// Takes over the window handle too, so a start with a window given has its target for the local
// socket before any greeting arrives.
void TOnlineVerbindung::StartSetzen(TOnlineStart start) {
    FStart = std::move(start);
    OnlineFensterHandle = FStart.FensterHandle;
    if (const char* t = std::getenv(kLinkTokenVariable)) {
        // The copy has to come before unsetenv: the pointer from getenv belongs to the environment
        // and need not stay valid after the variable is removed.
        FEigenesToken = t;
        unsetenv(kLinkTokenVariable);
    }
}

int TOnlineVerbindung::ListenPort() const {
    return FListen ? FListen->Port() : 0;
}

// Looks only at the carrier in use: after a switch to the local socket a TCP line that is still
// open no longer counts as connected.
bool TOnlineVerbindung::IstOnlineVerbunden() {
    if (OnlineTransportTcp) return FTcp && FTcp->IsConnected();
    return FLokal && FLokal->IsConnected();
}

// ---------------------------------------------------------------- sending

bool TOnlineVerbindung::SendeAnOnlineClient(int befehl, const std::string& text, bool erzwungen) {
    if (!erzwungen) {
        if (U.ProgrammWirdBeendet() || U.WindowsFaehrtHerunter()) return true;
        // This test is for TCP only. Without a connected local line the frame still goes on to
        // LokalSenden, which can keep it and open the line.
        if (OnlineTransportTcp && !(FTcp && FTcp->IsConnected())) return true;
    }
    try {
        // The frame is built from the converted ANSI text, so one UTF-8 umlaut of two bytes
        // travels as a single byte.
        const std::string ansi = common::Utf8ZuAnsi(text);
        if (ProtokollAn())
            Protokoll("OUT:" + std::to_string(befehl) + " [" + common::LinkTextFuerProtokoll(befehl, ansi) +
                      "]");
        const std::string rahmen = common::OnlineRahmen(befehl, ansi);
        if (OnlineTransportTcp) return !(FTcp && FTcp->Send(rahmen));
        // LokalSenden also reports success for a frame it only queued, so false here means "sent
        // or waiting", not "arrived".
        return !LokalSenden(rahmen);
    } catch (...) {
        // A failure in the conversion, the log or the line counts as "not sent"; callers need no
        // handler of their own.
        return true;
    }
}

bool TOnlineVerbindung::LokalSenden(const std::string& rahmen) {
    if (FLokal && FLokal->IsConnected()) return FLokal->Send(rahmen);
    // Without a window handle there is nothing to connect to, and a queued frame would have no
    // line to wait for.
    if (OnlineFensterHandle <= 0) return false;
    // The online client's window is reached through its local socket: the frames wait for it.
    if (FLokalWartend.size() >= 1000) return false;
    FLokalWartend.push_back(rahmen);
    if (!FLokalVerbindet) {
        FLokalVerbindet = true;
        auto s = std::make_unique<platform::LocalSocket>();
        // The raw pointer is taken before the move, because FLokal owns the socket afterwards. The
        // handlers are set in LokaleLeitungSetzen before ConnectToWindow runs, so the connected
        // event finds the code that empties the queue.
        platform::LocalSocket* roh = s.get();
        LokaleLeitungSetzen(std::move(s));
        roh->ConnectToWindow(OnlineFensterHandle);
    }
    return true;
}

// Notes the text in the program's info buffer and sends it as command 254. The number in quelle
// stays on this side: it shows in the buffer and in the error log, but is not part of the frame.
// Without a link, or with nothing left after trimming, neither happens.
void TOnlineVerbindung::InfoKanalSenden(const std::string& text, int quelle) {
    const std::string t = Getrimmt(text);
    try {
        if (!IstOnlineVerbunden() || t.empty()) return;
        U.InfoPufferAnfuegen("KVIC: " + t + " g=" + std::to_string(quelle));
        SendeAnOnlineClient(254, t, false);
    } catch (...) {
        U.FehlerLoggen("TavolinaInfoChannel s=" + t + " g=" + std::to_string(quelle));
    }
}

// ---------------------------------------------------------------- the protocol log

bool TOnlineVerbindung::ProtokollAn() {
    common::TMeinIniFile* o = U.Optionen();
    // Read anew for each frame, so a changed option counts from the next one. Only an exact "Y"
    // switches the log on; a missing entry gives "*" and leaves it off.
    return o && o->ReadString("kvOnline", "proto", "*") == "Y";
}

void TOnlineVerbindung::Protokoll(const std::string& zeile) {
    // The file is opened and closed for each entry, so every entry is written out before the
    // program goes on. The name is relative and follows the current directory; if the file can't
    // be opened, the entry is dropped and the link keeps running.
    std::ofstream aus("kvOnline.txt", std::ios::app | std::ios::binary);
    if (!aus) return;
    aus << platform::GetTickCount() << "\r\n" << zeile << "\r\n";
}

// ---------------------------------------------------------------- receiving

void TOnlineVerbindung::OnlineDatenEmpfangen(const std::string& bytes) {
    if (U.ProgrammWirdBeendet() || bytes.empty()) return;
    OnlineEingangsPuffer += bytes;
    // Measured after appending: exactly 8000000 bytes still go on to the parser, one more empties
    // the whole buffer, including complete frames in it.
    if (OnlineEingangsPuffer.size() > kEingangsGrenze) {
        OnlineEingangsPuffer.clear();
        InfoKanalSenden("Datenstrom Error=" + std::to_string(common::RahmenZuGross), 261);
        return;
    }
    // One call is enough for a delivery with several frames, because the rest is driven by posted
    // messages.
    OnlineBefehlAbarbeiten(-1);
}

// Runs one frame and asks for the next by a message to the main window. If one delivery holds
// three frames, the first runs here and the other two each in a later pass of the message loop, so
// the program can handle other messages in between. quelle is only passed along in that message.
void TOnlineVerbindung::OnlineBefehlAbarbeiten(std::int64_t quelle) {
    if (U.ProgrammWirdBeendet()) return;
    try {
        int befehl = -1, ergebnis = 0;
        std::vector<std::string> felder;
        std::string text;
        common::OnlineRahmenLesen(OnlineEingangsPuffer, befehl, felder, ergebnis, text);
        // The partial frame stays in the buffer; the next bytes are appended to it and the parse
        // is tried again from its start.
        if (ergebnis == common::RahmenUnvollstaendig) return;
        if (ergebnis != common::RahmenGelesen) {
            // Out of step: what is left cannot be cut into frames any more.
            OnlineEingangsPuffer.clear();
            InfoKanalSenden("Datenstrom Error=" + std::to_string(ergebnis), 261);
            return;
        }
        // Recorded before the command runs, while the buffer holds just what followed this frame.
        // A remainder that is only part of a frame also sets it; the posted message then ends at
        // the incomplete result without harm.
        const bool mehr = !OnlineEingangsPuffer.empty();
        // The fields are split while the text is still ANSI and converted afterwards; from here on
        // the program sees UTF-8 only. The log below therefore converts its list back.
        for (auto& f : felder) f = common::AnsiZuUtf8(f);
        if (ProtokollAn()) {
            std::string liste;
            for (std::size_t i = 0; i < felder.size(); ++i) liste += (i ? "," : "") + felder[i];
            Protokoll("IN:" + std::to_string(befehl) + " [" +
                      common::LinkTextFuerProtokoll(befehl, common::Utf8ZuAnsi(liste)) + "] " +
                      std::to_string(ergebnis));
        }
        text = common::AnsiZuUtf8(text);
        if (befehl == 249)
            TextwortBearbeiten(felder, text);
        else
            U.OnlineBefehlAusfuehren(befehl, felder, text);
        // The echo follows the command, so it shows commands that ran without an exception. Text
        // words of 249 are left out.
        if (EingangsEcho && befehl != 249) InfoKanalSenden(std::to_string(befehl) + ": " + text, 0);
        // Asked again because the command just run may have begun to close the program; no further
        // frame is requested then.
        if (mehr && !U.ProgrammWirdBeendet())
            platform::PostMessage(U.HauptfensterHandle(), WM_NAECHSTERONLINEBEFEHL, 0, quelle);
    } catch (...) {
        // A command that fails ends silently; the next frame comes with the next message.
    }
}

// The words of the link's set-up; every other word goes to the program.
void TOnlineVerbindung::TextwortBearbeiten(const std::vector<std::string>& felder, const std::string& text) {
    const std::string wort = felder.empty() ? std::string() : felder[0];
    const std::string eigen = std::to_string(U.HauptfensterHandle());
    if (wort == "KVPING") {
        // Skips the seven characters of "KVPING&" and returns the rest: "KVPING&42" is answered
        // with "KVPONG&42". The min keeps substr within range for a bare "KVPING", which has only
        // six characters and gets an empty rest.
        SendeAnOnlineClient(250, "KVPONG&" + text.substr(std::min(text.size(), std::size_t{7})), false);
    } else if (wort == "KVONLINE APPNAME" && felder.size() >= 3) {
        // Only the online client of this installation: its program lies below ours.
        const std::string unserOrdner = Gross(common::ProgrammOrdner());
        // rfind with position 0 tests for a prefix only. Both paths are upper-cased, so
        // differences in ASCII case don't matter. The handle must be a number before stoll gets
        // it.
        if (Gross(felder[2]).rfind(unserOrdner, 0) != 0 || !common::IstLinkZahl(felder[1])) return;
        OnlineFensterHandle = std::stoll(felder[1]);
        // Handle and carrier have to be set before the answer: SendeAnOnlineClient chooses the
        // line by this flag, and LokalSenden connects to the handle stored just above.
        OnlineTransportTcp = false;
        SendeAnOnlineClient(250, "TAVOLINAHANDLE&" + eigen, false);
    } else if (wort == "WM COPYDATA INIT") {
        SendeAnOnlineClient(250, "WM COPYDATA INIT", false);
        SendeAnOnlineClient(250, "myHandle&" + eigen, false);
    } else if (wort == "WM KVONLINE HANDLE" && felder.size() >= 2 && common::IstLinkZahl(felder[1])) {
        OnlineFensterHandle = std::stoll(felder[1]);
    } else if (wort == "WM_COPYDATA CLOSE") {
        if (FLokal) FLokal->Close();
        U.OnlineVerbindungGeschlossen();
    } else if (wort == kLinkTokenWort) {
        // Shown once, at the start of a connection; a repetition is nothing.
    } else {
        // Words unknown to the link keep their number 249, so the program's dispatcher can tell
        // them from the numbered commands.
        U.OnlineBefehlAusfuehren(249, felder, text);
    }
}

// ---------------------------------------------------------------- TCP

void TOnlineVerbindung::TcpLeitungSetzen(std::unique_ptr<platform::Line> leitung) {
    // Takes ownership, and a line held before is destroyed with this assignment. A null pointer
    // just drops the line. The handlers capture this, so the line must not outlive the object;
    // holding it in FTcp ensures that.
    FTcp = std::move(leitung);
    if (!FTcp) return;
    FTcp->SetEvents({[this] { Verbunden(); }, [this](const std::string& b) { OnlineDatenEmpfangen(b); },
                     [this] { Geschlossen(); }, [this](int c, const std::string& t) { Fehler(c, t); }});
}

void TOnlineVerbindung::OnlineSocketVerbinden() {
    // Does nothing unless TCP is in use, the program was started with exactly one parameter and
    // the port is a number; stoi below relies on the last check.
    if (!OnlineTransportTcp || !FStart.EinParameter || !common::IstLinkZahl(FStart.Port)) return;
    // The local link stays on this machine.
    if (!IstLoopback(FStart.Adresse)) {
        U.FehlerLoggen("kvOnlineSocket Adresse " + FStart.Adresse + " nicht lokal");
        return;
    }
    common::TMeinIniFile* o = U.Optionen();
    const bool standard = !o || o->ReadBool("LANIP", "Default", true);
    auto s = std::make_unique<platform::TcpSocket>();
    platform::TcpSocket* roh = s.get();
    // The handlers are in place before the connection is attempted, so Verbunden or Fehler can't
    // be missed.
    TcpLeitungSetzen(std::move(s));
    roh->ConnectToHost(FStart.Adresse, std::stoi(FStart.Port), standard ? std::string() : FStart.Adresse);
}

// Keeps a fixed order: the token frame goes out before anything else, because the other side
// judges the connection by its first frame. It is sent on FTcp directly and so doesn't pass
// through the protocol log. Then come the menu, the stored peer address and, last, our window
// handle.
void TOnlineVerbindung::Verbunden() {
    SockEdit += "5";
    // The program that started us learns first who connects.
    if (!FEigenesToken.empty())
        FTcp->Send(common::OnlineRahmen(250, std::string(kLinkTokenWort) + "&" + FEigenesToken));
    U.OnlineMenuZeigen();
    if (common::TMeinIniFile* o = U.Optionen()) {
        o->WriteDateTime("kvOnline", "Verbindung", platform::localTime());
        o->WriteString("kvOnline", "IPAdresse", FTcp->PeerAddress());
        o->WriteString("kvOnline", "Port", std::to_string(FTcp->PeerPort()));
    }
    // With an update ready, a start by the online client ends here: the line closes before our
    // window handle is announced.
    if (FStart.VonOnline && U.IstUpdateBereit()) {
        FTcp->Close();
        return;
    }
    SendeAnOnlineClient(250, "myHandle&" + std::to_string(U.HauptfensterHandle()), false);
}

void TOnlineVerbindung::Geschlossen() {
    SockEdit += "8";
    U.SchliessenProtokollieren("kvOnlineSocketClosed");
    U.SchliessenProtokollieren("OldState=5");
    U.OnlineVerbindungGeschlossen();
}

void TOnlineVerbindung::Fehler(int code, const std::string& text) {
    // While the program closes, a failing line is expected, and a message box would hold up the
    // end.
    if (U.ProgrammWirdBeendet()) return;
    platform::messageBoxError(kTitel, "Fehler bei der Verbindung mit kvOnline\nSocket Fehler " +
                                          std::to_string(code) + "\n" + text);
}

void TOnlineVerbindung::OnlineSocketSchliessen() {
    if (OnlineTransportTcp) {
        if (FTcp) FTcp->Close();
    } else if (FLokal && FLokal->IsConnected()) {
        // Sent before Close, since nothing can follow it on this line. It is forced because this
        // may run while the program is already closing, when unforced sends are dropped.
        SendeAnOnlineClient(250, "WM_COPYDATA CLOSE", true);
        FLokal->Close();
    }
    FLokalWartend.clear();
    FListen.reset();
    FKandidaten.clear();
}

void TOnlineVerbindung::OnlineClientStarten() {
    if (IstOnlineVerbunden()) return;
    U.EinzelstartFreigeben();
    common::TMeinIniFile werte(common::WerteDateiPfad());
    // Reached with an open TCP line only when the link uses the local carrier and that one is
    // down: the test above looks at the current carrier alone.
    if (FTcp && FTcp->IsConnected()) {
        platform::messageBoxError(kTitel,
                                  "kvOnline und " + U.Produktname() + " sind bereits miteinander verbunden.");
        return;
    }
    const std::string basis = werte.ReadString("VERBINDUNG", "BASISPORT", "7000");
    // Written back even when it was just read, so the entry exists in the file with its default of
    // 7000 and can be edited there.
    werte.WriteString("VERBINDUNG", "BASISPORT", basis);
    werte.UpdateFile();
    int port = common::IstLinkZahl(basis) ? std::stoi(basis) : 7000;
    FListen = std::make_unique<platform::TcpListener>();
    FKandidaten.clear();
    bool lauscht = false;
    // Tries up to 100 ports in a row, with the default 7000 to 7099, and stops at the first that
    // can be opened. The client learns the result on its command line, so any free port will do.
    for (int versuch = 0; versuch < 100 && !lauscht; ++versuch) {
        lauscht = FListen->Listen("127.0.0.1", port);
        if (!lauscht) ++port;
    }
    if (!lauscht) platform::messageBoxError(kTitel, "Kein Listen Port frei");
    if (lauscht) port = FListen->Port();
    // Made anew for each start and before the client runs, so the token handed over below is the
    // one KandidatLesen compares with.
    FToken = common::NeuesLinkToken();
    FListen->onNewClient = [this](std::unique_ptr<platform::TcpSocket> s) {
        if (U.ProgrammWirdBeendet()) return;
        // A few waiting connections at most: the one that waited longest goes.
        if (FKandidaten.size() >= 4) {
            // With four waiting, a fifth connection pushes out the first in the vector, which is
            // the oldest because new ones are added at the end.
            ++Abgewiesen;
            FKandidaten.erase(FKandidaten.begin());
        }
        auto k = std::make_unique<Kandidat>();
        k->leitung = std::move(s);
        // The handlers keep this raw pointer. It stays valid when the vector grows or shifts,
        // because the vector holds pointers and the Kandidat itself doesn't move.
        Kandidat* roh = k.get();
        k->leitung->SetEvents({{},
                               [this, roh](const std::string& b) { KandidatLesen(roh, b); },
                               [this, roh] { KandidatEntfernen(roh); },
                               {}});
        FKandidaten.push_back(std::move(k));
    };
    const std::string datei = U.OnlineClientDatei();
    std::string programm = common::ProgrammOrdner() + "kvOnline/" + datei;
    // On this system the program file has no ".exe".
    const auto exe = programm.rfind(".exe");
    // Removes the ending only where it really is the end: for "client.exe" it is found at 6, and 6
    // + 4 equals the length 10. A file that exists under its full name is used as it is.
    if (!std::filesystem::exists(programm) && exe != std::string::npos && exe + 4 == programm.size())
        programm.erase(exe);
    if (!std::filesystem::exists(programm)) {
        platform::messageBoxError(kTitel, "Das Programm " + datei +
                                              " wurde nicht gefunden.\n\nInstallieren Sie " +
                                              U.Produktname() + " neu.");
        return;
    }
    // Port, address and user form one single argument. The token goes into the environment of the
    // new process instead and is not part of the command line.
    GestartetePid = platform::startProgram(
        programm, {"/PORT:" + std::to_string(port) + "/ADDR:127.0.0.1/USER:" + common::OnlineBenutzer()}, "",
        {{kLinkTokenVariable, FToken}});
}

// Collects bytes until the token can be judged. Undecided input waits for more, a wrong one drops
// this connection only, and the right one makes it the link.
void TOnlineVerbindung::KandidatLesen(Kandidat* k, const std::string& bytes) {
    k->puffer += bytes;
    const common::TLinkTokenUrteil urteil = common::LinkTokenPruefen(k->puffer, 249, FToken);
    if (urteil == common::TLinkTokenUrteil::Offen) return;
    const bool echt = urteil == common::TLinkTokenUrteil::Partner;
    if (!echt) {
        ++Abgewiesen;
        U.FehlerLoggen("kvOnlineListenSocket: Verbindung ohne gültigen Schlüssel abgewiesen");
        KandidatEntfernen(k);
        return;
    }
    // The one connection: the listener and every other waiting one go.
    std::unique_ptr<platform::Line> leitung = std::move(k->leitung);
    // Line and buffer are moved out before FKandidaten is cleared; clearing destroys the Kandidat,
    // and k must not be used after that.
    std::string rest = std::move(k->puffer);
    FKandidaten.clear();
    FListen.reset();
    FToken.clear();
    TcpLeitungSetzen(std::move(leitung));
    SockEdit += "5";
    U.OnlineMenuZeigen();
    U.OnlineHallo();
    // Bytes that came along with the token would otherwise stay unread until the client sends
    // again. They follow last, when the line and the menu are ready for commands.
    if (!rest.empty()) OnlineDatenEmpfangen(rest);
}

void TOnlineVerbindung::KandidatEntfernen(Kandidat* k) {
    std::erase_if(FKandidaten, [k](const std::unique_ptr<Kandidat>& x) { return x.get() == k; });
}

// ---------------------------------------------------------------- the local socket

void TOnlineVerbindung::LokaleLeitungSetzen(std::unique_ptr<platform::Line> leitung) {
    // Replaces the line in use, but FLokalWartend is kept: frames queued before the change go out
    // on the new line once it connects.
    FLokal = std::move(leitung);
    FLokalVerbindet = false;
    if (!FLokal) return;
    FLokal->SetEvents({[this] {
                           for (const auto& r : FLokalWartend) FLokal->Send(r);
                           FLokalWartend.clear();
                       },
                       [this](const std::string& b) { OnlineDatenEmpfangen(b); },
                       [this] {
                           U.SchliessenProtokollieren("kvOnlineLokalClosed");
                           // After a change to TCP the end of an old local line must not end the
                           // link, so only the note in the log remains.
                           if (!OnlineTransportTcp) U.OnlineVerbindungGeschlossen();
                       },
                       [this](int, const std::string& t) {
                           // The queue is dropped with the failed line, so old frames don't go out
                           // on a later connection.
                           FLokalWartend.clear();
                           U.FehlerLoggen("WM_SendeDenStringEff " + t);
                       }});
}

bool TOnlineVerbindung::LokalerPartner(std::int64_t pid) const {
    if (pid <= 0) return false;
    // The handle holds the process number times 256 plus a part below 256: process 1234 owns the
    // handles 315904 to 316159, and each divides back to 1234.
    if (OnlineFensterHandle > 0) return pid == OnlineFensterHandle / 256;
    // Before a window is known, parent and started client are accepted. GestartetePid can be
    // compared while it is still -1, because numbers up to 0 were refused above.
    return pid == static_cast<std::int64_t>(getppid()) || pid == GestartetePid;
}

void TOnlineVerbindung::LokalBereitstellen() {
    if (FLokalServer) return;
    FLokalServer = std::make_unique<platform::LocalServer>();
    if (!FLokalServer->Listen(U.HauptfensterHandle())) {
        U.FehlerLoggen("kvOnline lokaler Kanal nicht verfügbar");
        return;
    }
    FLokalServer->onNewClient = [this](std::unique_ptr<platform::LocalSocket> s) {
        // A second partner is refused while one is connected, so it can't replace the running
        // line. The refused socket is destroyed when s goes out of scope.
        if (U.ProgrammWirdBeendet() || !LokalerPartner(s->PeerProcessId()) ||
            (FLokal && FLokal->IsConnected())) {
            ++Abgewiesen;
            return;
        }
        LokaleLeitungSetzen(std::move(s));
    };
}

void TOnlineVerbindung::OnlineFensterSuchen() {
    if (common::TMeinIniFile* o = U.Optionen())
        EingangsEcho = o->ReadBool("Einstellungen", "recproto", false);
    // Our own local server is opened before the greeting, because the greeting names our window
    // and the client may connect to it in return.
    LokalBereitstellen();
    // The greeting goes to the online client's window, or to the windows of the program that
    // started us; never to every window of the user.
    std::vector<platform::HWND> ziele;
    if (FStart.VonOnline && OnlineFensterHandle > 0)
        ziele.push_back(OnlineFensterHandle);
    else
        ziele = platform::LocalServer::WindowsOfProcess(getppid());
    if (ziele.empty() || (FLokal && FLokal->IsConnected())) return;
    const std::string gruss = common::OnlineRahmen(
        250, common::Utf8ZuAnsi("TAVOLINA APPNAME&" + std::to_string(U.HauptfensterHandle()) + "&" +
                                common::ProgrammDatei()));
    const platform::HWND vorher = OnlineFensterHandle;
    // LokalSenden takes its target from OnlineFensterHandle, so the first window found is put
    // there for one call. The old value has to come back afterwards: LokalerPartner would
    // otherwise judge peers by a window that has not introduced itself as the online client. The
    // frame is handed to LokalSenden directly, because SendeAnOnlineClient would choose TCP at
    // this point.
    OnlineFensterHandle = ziele.front();
    LokalSenden(gruss);
    OnlineFensterHandle = vorher;
}

}  // namespace duzo::network
