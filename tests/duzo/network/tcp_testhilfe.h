/*
 * Lets several table links talk to each other inside one thread, with time, transport and the
 * surrounding program all under the test's control. A link gets its sockets from the factory, and
 * these share one net, where events and bytes wait in queues until Schritt runs. What a link posts
 * to its program waits in Posten until Pumpen takes it, one entry per call. A test therefore has
 * to keep turning both until neither finds work, and may move the shared clock in between. The
 * other calls into the environment are mostly just recorded, to be compared afterwards.
 */
#pragma once
// The table link's test doubles: the program around a link (a clock the test moves, the posted
// commands queued and run by Pumpen, the online client's words recorded), and a network in
// memory whose lines carry bytes between links when the test pumps them.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "duzo/network/tcp.h"

namespace duzo::network::test {

// Declared ahead because sockets and listeners hold a reference to the net, while the net holds
// pointers back to them.
class TSpeicherNetz;

// One end of a connection in memory.
class TSpeicherSocket : public TLeitungsSocket {
  public:
    TSpeicherSocket(TSpeicherNetz& netz, int tag, TLeitungsEreignisse* ereignisse)
        : Netz(netz), Tag(tag), Ereignisse(ereignisse) {}
    // The net, the peer's Gegenueber and the bytes under way refer to a socket by raw pointer, so
    // none of these may still be used once the socket is gone.
    ~TSpeicherSocket() override;
    int Zustand() const override { return ZustandWert; }
    void Verbinden(const std::string& adresse, int port, const std::string& lokaleAdresse) override;
    std::size_t Schreiben(std::string_view bytes) override;
    // No unsent rest is ever reported, so a caller that waits for this before going on is not held
    // up.
    bool AllesGesendet() const override { return true; }
    void Schliessen() override;
    std::string GegenAdresse() const override { return "127.0.0.1"; }
    void TagSetzen(int tag) override { Tag = tag; }

    TSpeicherNetz& Netz;
    int Tag;
    TLeitungsEreignisse* Ereignisse;
    int ZustandWert = wsClosed;
    // The other end, not owned; null while there is no connection.
    TSpeicherSocket* Gegenueber = nullptr;
};

class TSpeicherVerteiler : public TVerteilerSocket {
  public:
    TSpeicherVerteiler(TSpeicherNetz& netz, TLeitungsEreignisse& ereignisse)
        : Netz(netz), Ereignisse(ereignisse) {}
    ~TSpeicherVerteiler() override;
    bool Lauschen(const std::string& adresse, int port) override;
    // The text is fixed, whatever made Lauschen fail. 10048 is the Winsock number for an address
    // already in use.
    std::string Fehler() const override { return "10048: Adresse belegt"; }
    int Port() const override { return PortWert; }
    void Schliessen() override;
    std::unique_ptr<TLeitungsSocket> Annehmen(int tag) override;

    TSpeicherNetz& Netz;
    TLeitungsEreignisse& Ereignisse;
    int PortWert = 0;
    // Owns the sockets that have not been accepted yet.
    std::deque<std::unique_ptr<TSpeicherSocket>> Wartend;
};

// The sockets of all links of a test, and the bytes on their way.
class TSpeicherNetz {
  public:
    struct TUnterwegs {
        // Not owned: the entry is only usable while the sending socket lives.
        TSpeicherSocket* Von;
        std::string Bytes;
    };
    std::map<int, TSpeicherVerteiler*> Verteiler;
    std::vector<TSpeicherSocket*> Sockets;
    // Callbacks wait here rather than running at once, so a link is not called back in the middle
    // of its own call.
    std::deque<std::function<void()>> Ereignisse;
    std::deque<TUnterwegs> Unterwegs;
    // Ports taken by others.
    std::vector<int> Belegt;
    int NaechsterPort = 40000;
    // Bytes are handed over in pieces of this size (0: whole).
    std::size_t Stueck = 0;
    // Changes bytes on their way (a damaged line).
    std::function<void(std::string&)> Stoerung;
    // Runs every event and delivers every byte; false when nothing was waiting.
    bool Schritt();
    void Trennen(TSpeicherSocket* a);
};

class TSpeicherFabrik : public TSocketFabrik {
  public:
    // Keeps only a reference, as do the sockets and listeners it makes, so the net has to outlive
    // them.
    explicit TSpeicherFabrik(TSpeicherNetz& netz) : Netz(netz) {}
    std::unique_ptr<TLeitungsSocket> NeueLeitung(int tag, TLeitungsEreignisse& e) override {
        return std::make_unique<TSpeicherSocket>(Netz, tag, &e);
    }
    std::unique_ptr<TVerteilerSocket> NeuerVerteiler(TLeitungsEreignisse& e) override {
        return std::make_unique<TSpeicherVerteiler>(Netz, e);
    }
    TSpeicherNetz& Netz;
};

// Environments hold this by reference, so moving Jetzt once moves the time of every link built on
// the same value.
struct TUhrWert {
    std::uint32_t Jetzt = 100000;
};

// The program around one link.
class TTestUmgebung : public TTcpUmgebung {
  public:
    explicit TTestUmgebung(TUhrWert& uhr) : Uhr(uhr) {}
    std::uint32_t TickZahl() override { return Uhr.Jetzt; }
    // Follows the same tick count, taken as milliseconds and turned into days: moving Jetzt on by
    // 43200000 adds 0.5. Both clocks of the link thus advance together.
    common::TDateTime JetztUTC() override { return 46000.0 + Uhr.Jetzt / 86400000.0; }
    // Commands and window messages share one queue, which keeps their order. The last field tells
    // them apart, since their numbers could coincide.
    void BefehlPosten(int code, std::int64_t argument) override { Posten.push_back({code, argument, false}); }
    void FensterMeldungPosten(std::uint32_t meldung, std::int64_t wParam) override {
        Posten.push_back({static_cast<int>(meldung), wParam, true});
    }
    void InfoKanalSenden(const std::string& text, int) override { Infos.push_back(text); }
    void InfoPufferAnfuegen(const std::string& text) override { Puffer.push_back(text); }
    void FehlerLoggen(const std::string& text) override { Fehler.push_back(text); }
    bool IstOnlineVerbunden() override { return OnlineVerbunden; }
    void SendeAnOnlineClient(int befehl, const std::string& text) override {
        // Recorded before it is passed on, so that an answer sent from within AnOnline comes later
        // in the list. Without a receiver the record is all that happens.
        OnlineBefehle.push_back({befehl, text});
        if (AnOnline) AnOnline(befehl, text);
    }
    int OnlineClientStatus() override { return OnlineStatus; }
    void SendeMeldungViaOnline(const std::string& name, const std::string& text) override {
        SeitenKanal.push_back(name + ":" + text);
    }
    // Lands among the infos with a prefix, so InfoDa finds it too.
    void VServerNeustartAnfragen(const std::string& grund) override { Infos.push_back("VServer " + grund); }
    std::string AblaufSpielCode() override { return Code; }
    void NetzMeldung(const NEWmeldtype& m, int leitung, bool steuer) override {
        Zugestellt.push_back({m, leitung, steuer});
    }
    void ChatZeileAnzeigen(const std::string& text) override { Chat.push_back(text); }
    void ChatAnAlleSenden(const std::string& text) override { ChatGesendet.push_back(text); }
    void InfoAnAlle(const std::string& text) override { InfosAnAlle.push_back(text); }
    // Only the latest text is kept, unlike the lists around it.
    void StatusBox(const std::string& text) override { Status = text; }
    void VerbindungsBildZeichnen(int) override { ++Bilder; }
    void VerbindungsStatusZeigen() override {}
    void WeitereSpieleMenuSetzen(bool netz) override { MenuNetz = netz; }
    // Counted rather than flagged, so a test can tell that it came exactly once.
    void VerbindungFertig() override { ++Fertig; }
    bool ProgrammSchliesst() override { return Schliesst; }
    bool TischRuht() override { return false; }
    void Rang4Entscheid(int) override {}
    void Rang4Aufheben() override {}
    std::string Einstellung(const std::string& a, const std::string& s, const std::string& v) override {
        // Section and key are joined by a slash, as in "Internet/Basis Port". A setting that was
        // not stored yields the caller's default v.
        auto it = Einstellungen.find(a + "/" + s);
        return it == Einstellungen.end() ? v : it->second;
    }
    void EinstellungSchreiben(const std::string& a, const std::string& s, const std::string& w) override {
        Einstellungen[a + "/" + s] = w;
    }
    std::vector<std::string> LokaleAdressen() override { return {"127.0.0.1"}; }
    int FreierSpeicherProzent() override { return 50; }
    // Only position 1, the program's own player, has a name here; other positions give an empty
    // string.
    std::string SpielerName(int position) override { return position == 1 ? EigenerName : std::string(); }
    std::string OnlineName() override { return Online.empty() ? EigenerName : Online; }
    std::string ProduktName() override { return "Duzo"; }
    void FehlerBox(const std::string& text) override { Boxen.push_back(text); }
    void ServerBitteResette(int) override { ++GlobaleResets; }
    void JetztVielleichtUpdaten() override {}

    struct TPost {
        int Code;
        std::int64_t Wert;
        bool Fenster;
    };
    struct TZustellung {
        NEWmeldtype Meldung;
        int Leitung;
        bool Steuer;
    };
    TUhrWert& Uhr;
    std::deque<TPost> Posten;
    std::vector<std::string> Infos, Puffer, Fehler, Chat, ChatGesendet, InfosAnAlle, SeitenKanal, Boxen;
    std::vector<std::pair<int, std::string>> OnlineBefehle;
    std::function<void(int, const std::string&)> AnOnline;
    std::vector<TZustellung> Zugestellt;
    std::map<std::string, std::string> Einstellungen;
    std::string Status, EigenerName = "Spieler", Online, Code;
    bool OnlineVerbunden = false, Schliesst = false, MenuNetz = false;
    int OnlineStatus = -1, Bilder = 0, Fertig = 0, GlobaleResets = 0;

    bool InfoDa(const std::string& teil) const {
        // Looks for a part of the text, in Infos only; what went to Puffer or Fehler is not found.
        for (const auto& i : Infos)
            if (i.find(teil) != std::string::npos) return true;
        return false;
    }
};

// One link with its program, as the program runs the posted commands.
struct TTestTisch {
    TTestTisch(TUhrWert& uhr, TSocketFabrik& fabrik, const std::string& name) : U(uhr), Tcp(U, fabrik) {
        U.EigenerName = name;
        // These are stored after Tcp has been constructed, so they count only for what the link
        // reads later. A test can still replace them before it starts the connection.
        U.Einstellungen["Internet/Basis Port"] = "0";
        U.Einstellungen["LANIP/Default"] = "0";
        U.Einstellungen["LANIP/AdapterIP"] = "127.0.0.1";
    }
    // Runs what the link posted; false when nothing was waiting.
    bool Pumpen() {
        if (U.Posten.empty()) return false;
        // Copied and removed before it runs, so whatever the command posts queues behind the rest
        // and the entry cannot run twice.
        const auto p = U.Posten.front();
        U.Posten.pop_front();
        if (p.Fenster) {
            // Outside a networked game the check is dropped, yet the call still returns true
            // because an entry was used up.
            if (p.Code == static_cast<int>(WM_VERBINDUNGSPRUEFUNG) && Tcp.IstNetzSpiel())
                Tcp.AlleVerbundenPruefen(p.Wert != 0);
            return true;
        }
        switch (p.Code) {
            case BefehlStreamReset:
                Tcp.VerbindungZuruecksetzen("BA");
                break;
            case BefehlNachforderung:
                Tcp.SendeNachforderung(p.Wert);
                break;
            case BefehlQuittung:
                Tcp.SendeQuittung(static_cast<int>(((p.Wert >> 1) & 3) + 1),
                                  static_cast<std::uint32_t>(p.Wert / 8), (p.Wert & 1) != 0);
                break;
            case BefehlWeiterParsen:
                // Hands over no new bytes, so the link can only go on with what it already holds.
                Tcp.PaketEmpfangen(static_cast<int>(p.Wert), {}, 7);
                break;
            default:
                // Commands without a case are used up silently and still count as work done.
                break;
        }
        return true;
    }
    // The delivered messages of the networked game (not the link's own), as "V:M:ARG".
    std::vector<std::string> Texte(std::uint8_t code) const {
        // An entry is V, a colon and the payload, such as "2:Karte"; the code only selects.
        // Entries stay in order of delivery and repeats are kept, so a test can see a message that
        // came twice or too early.
        std::vector<std::string> t;
        for (const auto& z : U.Zugestellt)
            if (z.Meldung.M == code) t.push_back(std::to_string(z.Meldung.V) + ":" + z.Meldung.ARG);
        return t;
    }
    // Must stay declared before Tcp, which is given a reference to it: members are built in this
    // order and destroyed in reverse.
    TTestUmgebung U;
    TTcp Tcp;
};

}  // namespace duzo::network::test
