/*
 * Drives the online link without sockets: a test hands bytes to a line held in memory, and the
 * link's answers are parsed back from what that line recorded. Commands meant for the program end
 * up in the recording environment, which also owns the window whose message makes the link run the
 * next waiting frame. Where several frames arrive together, a test must therefore pump messages
 * before it looks at the commands. The last test needs no link and checks only how texts are
 * masked for the log.
 */
#include "duzo/network/onlinelink.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/anwendungsdatendir.h"
#include "common/linkschutz.h"
#include "common/meininifile.h"
#include "common/onlinerahmen.h"

using namespace duzo::network;

namespace {

// A line of memory: what the link sends is kept, what the test feeds arrives as from a socket.
struct TTestLeitung : platform::Line {
    // The link's callbacks; Liefern calls into them, so the line must have been handed to the link
    // first.
    platform::LineEvents e;
    std::string gesendet;
    bool verbunden = true;
    void SetEvents(platform::LineEvents ev) override { e = std::move(ev); }
    bool Send(std::string_view b) override {
        // A refused send leaves the record untouched, so gesendet holds only bytes that a
        // connected line accepted.
        if (!verbunden) return false;
        gesendet += b;
        return true;
    }
    bool IsConnected() const override { return verbunden; }
    // Only the flag changes; the closed callback is not fired, so a test sees no event from it.
    void Close() override { verbunden = false; }
    std::string PeerAddress() const override { return "127.0.0.1"; }
    int PeerPort() const override { return 7000; }
    void Liefern(const std::string& b) { e.data(b); }
    // The frames sent so far, read off.
    std::vector<std::pair<int, std::string>> Rahmen() const {
        // Reading takes each frame off the buffer, so this works on a copy and gesendet can be
        // read again later. The texts stay in Windows-1252.
        std::string puffer = gesendet;
        std::vector<std::pair<int, std::string>> r;
        int befehl, ergebnis;
        std::vector<std::string> felder;
        std::string text;
        while (common::OnlineRahmenLesen(puffer, befehl, felder, ergebnis, text))
            r.emplace_back(befehl, text);
        return r;
    }
};

// The program as the link sees it: a window for the next-frame message, and a record.
struct TUmgebung : TOnlineLinkUmgebung {
    // Set by the fixture's SetUp, because the link is built after this object; no window message
    // may be processed before that.
    TOnlineVerbindung* link = nullptr;
    // The handler captures this object's address, so the object must stay where it was built, and
    // the destructor unregisters the window before the members go.
    platform::HWND handle =
        platform::RegisterWindow([this](std::uint32_t msg, platform::WPARAM, platform::LPARAM l) {
            if (msg == WM_NAECHSTERONLINEBEFEHL) link->OnlineBefehlAbarbeiten(l);
            return platform::LRESULT{1};
        });
    std::vector<std::pair<int, std::vector<std::string>>> befehle;
    std::vector<std::string> info, fehler, spur;
    bool beendet = false;
    int hallo = 0, geschlossen = 0;
    // Stays null in these tests, so the link has to work without an options file.
    std::unique_ptr<common::TMeinIniFile> optionen;

    ~TUmgebung() override { platform::UnregisterWindow(handle); }
    platform::HWND HauptfensterHandle() override { return handle; }
    common::TMeinIniFile* Optionen() override { return optionen.get(); }
    bool ProgrammWirdBeendet() override { return beendet; }
    bool WindowsFaehrtHerunter() override { return false; }
    void OnlineBefehlAusfuehren(int b, const std::vector<std::string>& f, const std::string&) override {
        befehle.emplace_back(b, f);
    }
    void InfoPufferAnfuegen(const std::string& t) override { info.push_back(t); }
    void FehlerLoggen(const std::string& t) override { fehler.push_back(t); }
    void SchliessenProtokollieren(const std::string& s) override { spur.push_back(s); }
    void OnlineMenuZeigen() override {}
    bool IstUpdateBereit() override { return false; }
    void OnlineHallo() override { ++hallo; }
    void OnlineVerbindungGeschlossen() override { ++geschlossen; }
    std::string Produktname() override { return "Duzo"; }
    std::string OnlineClientName() override { return "kvOnline"; }
    std::string OnlineClientDatei() override { return "kvOnline"; }
    void EinzelstartFreigeben() override {}
};

class OnlineLink : public ::testing::Test {
  protected:
    void SetUp() override {
        u.link = &link;
        // The link takes ownership; tcp is only a view into the line and is valid as long as the
        // link keeps it.
        auto l = std::make_unique<TTestLeitung>();
        tcp = l.get();
        link.TcpLeitungSetzen(std::move(l));
    }
    void Abarbeiten() {
        // Running one frame can post the message for the next, so this repeats until a pass
        // handles nothing.
        while (platform::ProcessMessages() > 0) {
        }
    }
    std::vector<int> Befehle() const {
        std::vector<int> b;
        for (const auto& [n, f] : u.befehle) b.push_back(n);
        return b;
    }
    // Declared before the link, which is built with a reference to it; members are destroyed in
    // reverse order, so the environment also outlives the link.
    TUmgebung u;
    TOnlineVerbindung link{u};
    TTestLeitung* tcp = nullptr;
};

TEST_F(OnlineLink, FramesInEverySplitRunOnceEachInOrderOnePerMessage) {
    // The third text has 1200 characters, more than a three-digit length can express, so the cuts
    // also fall inside the long kind of header.
    const std::string strom = common::OnlineRahmen(237, "1") + common::OnlineRahmen(206, "Beat") +
                              common::OnlineRahmen(247, std::string(1200, '4'));
    // Both ends are included: cut 0 and the cut at the full size each deliver one empty piece,
    // which must do no harm.
    for (std::size_t schnitt = 0; schnitt <= strom.size(); schnitt += 1) {
        u.befehle.clear();
        tcp->Liefern(strom.substr(0, schnitt));
        tcp->Liefern(strom.substr(schnitt));
        // One frame per call: the others wait for the main window's message.
        EXPECT_LE(u.befehle.size(), 2u);
        Abarbeiten();
        ASSERT_EQ(Befehle(), (std::vector<int>{237, 206, 247})) << schnitt;
        EXPECT_TRUE(link.OnlineEingangsPuffer.empty());
    }
    EXPECT_EQ(u.befehle[1].second, std::vector<std::string>{"Beat"});
}

// A header that is no frame, a long header that never completes, a length above the limit: the
// buffer is cleared and the info channel says why; more input starts afresh.
TEST_F(OnlineLink, AStreamOutOfStepIsClearedAndReported) {
    struct Fall {
        std::string eingang;
        std::string meldung;
    } faelle[] = {
        {"Hallo Welt, kein Rahmen", "Datenstrom Error=1"},
        {"2x0004:abcd", "Datenstrom Error=1"},
        {"058001:250&3&abc", "Datenstrom Error=3"},
        {"058000:250&&abc", "Datenstrom Error=4"},
        {"058000:2a0&3&abc", "Datenstrom Error=5"},
        {"058000:" + std::string(200, '7'), "Datenstrom Error=6"},
        {"058000:250&99999999&", "Datenstrom Error=6"},
    };
    for (const auto& f : faelle) {
        // Cleared for each case, so that exactly one frame, the error report, is expected below.
        tcp->gesendet.clear();
        tcp->Liefern(f.eingang);
        EXPECT_TRUE(link.OnlineEingangsPuffer.empty()) << f.eingang;
        const auto r = tcp->Rahmen();
        ASSERT_EQ(r.size(), 1u) << f.eingang;
        EXPECT_EQ(r[0], std::make_pair(254, f.meldung));
        EXPECT_EQ(u.info.back(), "KVIC: " + f.meldung + " g=261");
        // A lone frame is run during the delivery itself, so no messages need pumping before the
        // check.
        tcp->Liefern(common::OnlineRahmen(237, "1"));
        EXPECT_EQ(u.befehle.back().first, 237);
    }
    // Five bytes of a header wait for the rest.
    tcp->Liefern("23700");
    EXPECT_EQ(link.OnlineEingangsPuffer, "23700");
    // Together the pieces give "237001:1": command 237, length 001, text "1".
    tcp->Liefern("1:1");
    EXPECT_TRUE(link.OnlineEingangsPuffer.empty());
    // Many whole frames faster than they are run: the buffer stays within its bound.
    std::string viel;
    // 999 is the largest length three digits can hold; with its seven header bytes each frame
    // takes 1006 bytes, and the loop below stops at the first frame that passes the limit.
    const std::string r = common::OnlineRahmen(250, std::string(999, 'x'));
    while (viel.size() <= kEingangsGrenze) viel += r;
    tcp->Liefern(viel);
    EXPECT_TRUE(link.OnlineEingangsPuffer.empty());
    EXPECT_EQ(tcp->Rahmen().back(), std::make_pair(254, std::string("Datenstrom Error=6")));
}

TEST_F(OnlineLink, SendingWritesOneFrameInWindows1252AndRefusesWhileNotAllowed) {
    // False means sent, true means refused. The length in the header counts Windows-1252 bytes:
    // "Grüezi" gives 006, although it takes seven bytes in UTF-8.
    EXPECT_FALSE(link.SendeAnOnlineClient(225, "Grüezi", false));
    // The literal is split because a hex escape takes every hex digit that follows, and the "e"
    // would otherwise become part of \xfc.
    EXPECT_EQ(tcp->gesendet,
              "225006:Gr\xfc"
              "ezi");
    tcp->gesendet.clear();
    u.beendet = true;
    EXPECT_TRUE(link.SendeAnOnlineClient(225, "x", false));
    EXPECT_FALSE(link.SendeAnOnlineClient(225, "x", true));  // forced: goes all the same
    u.beendet = false;
    tcp->verbunden = false;
    EXPECT_TRUE(link.SendeAnOnlineClient(225, "x", false));
    // Only the forced frame is there; neither of the two refused sends left any bytes.
    EXPECT_EQ(tcp->gesendet, "225001:x");
    // The info channel says nothing while the link is down.
    link.InfoKanalSenden("  Start  ", 3);
    EXPECT_TRUE(u.info.empty());
    tcp->verbunden = true;
    // The text is trimmed first, and a blank one leaves no entry. The local record gets the prefix
    // and the second argument as "g=3", while the frame to the client carries the bare text.
    link.InfoKanalSenden("  Start  ", 3);
    link.InfoKanalSenden("   ", 3);
    EXPECT_EQ(u.info, std::vector<std::string>{"KVIC: Start g=3"});
    EXPECT_EQ(tcp->Rahmen().back(), std::make_pair(254, std::string("Start")));
}

TEST_F(OnlineLink, SetUpWordsAreAnsweredByTheLinkOtherWordsGoToTheProgram) {
    // The link echoes the number itself; the program sees nothing of it, which is why the next
    // word is the first entry in befehle.
    tcp->Liefern(common::OnlineRahmen(249, "KVPING&123456"));
    EXPECT_EQ(tcp->Rahmen().back(), std::make_pair(250, std::string("KVPONG&123456")));
    tcp->Liefern(common::OnlineRahmen(249, "OnlineName&Beat"));
    ASSERT_EQ(u.befehle.size(), 1u);
    EXPECT_EQ(u.befehle[0].first, 249);
    EXPECT_EQ(u.befehle[0].second, (std::vector<std::string>{"OnlineName", "Beat"}));

    // An online client outside our program folder is not taken as ours.
    tcp->Liefern(common::OnlineRahmen(249, "KVONLINE APPNAME&4711&/tmp/fremd/kvOnline"));
    EXPECT_TRUE(link.OnlineTransportTcp);
    // Ours switches the link to its window's local socket.
    auto lokal = std::make_unique<TTestLeitung>();
    // A view into the local line, kept because ownership moves to the link. The line has to be in
    // place before the APPNAME word, since the answer to that word already goes out on it.
    TTestLeitung* l = lokal.get();
    link.LokaleLeitungSetzen(std::move(lokal));
    tcp->Liefern(
        common::OnlineRahmen(249, "KVONLINE APPNAME&4711&" + common::ProgrammOrdner() + "kvOnline/kv"));
    EXPECT_FALSE(link.OnlineTransportTcp);
    EXPECT_EQ(link.OnlineFensterHandle, 4711);
    const std::string eigen = std::to_string(u.handle);
    EXPECT_EQ(l->Rahmen().back(), std::make_pair(250, "TAVOLINAHANDLE&" + eigen));
    l->Liefern(common::OnlineRahmen(249, "WM COPYDATA INIT"));
    const auto r = l->Rahmen();
    // Three answers at least: the handle sent after the switch, then the echoed INIT word, then
    // myHandle, in that order.
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[r.size() - 2], std::make_pair(250, std::string("WM COPYDATA INIT")));
    EXPECT_EQ(r.back(), std::make_pair(250, "myHandle&" + eigen));
    // Replaces the handle 4711 that came with the APPNAME word.
    l->Liefern(common::OnlineRahmen(249, "WM KVONLINE HANDLE&4712"));
    EXPECT_EQ(link.OnlineFensterHandle, 4712);
    EXPECT_TRUE(link.IstOnlineVerbunden());
    // The program is told of the closing through its own callback, not as a command, so befehle
    // still holds just the OnlineName entry.
    l->Liefern(common::OnlineRahmen(249, "WM_COPYDATA CLOSE"));
    EXPECT_EQ(u.geschlossen, 1);
    EXPECT_FALSE(link.IstOnlineVerbunden());
    EXPECT_EQ(u.befehle.size(), 1u);
}

// Masking has to stop at the right place: the value after PW= ends at the next "&", so "x=1"
// survives, and the text starting with a digit keeps that digit. The last two cases hold nothing
// secret and must come through unchanged.
TEST(OnlineProtokoll, PasswordsAndAccessCodesAreMasked) {
    struct Fall {
        int befehl;
        std::string text, protokoll;
    } faelle[] = {
        {249, "5geheim123", "5***"},
        {250, "LINKTOKEN&abcdef", "LINKTOKEN&***"},
        {250, "LOGIN&Beat&PASSWORT&Jass4711", "LOGIN&Beat&PASSWORT&***"},
        {250, "POST&name=Beat&PW=Jass4711&x=1", "POST&name=Beat&PW=***&x=1"},
        {249, "KVPING&123", "KVPING&123"},
        {224, "Hello kvOnline!!&", "Hello kvOnline!!&"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(common::LinkTextFuerProtokoll(f.befehl, f.text), f.protokoll) << f.text;
}

}  // namespace
