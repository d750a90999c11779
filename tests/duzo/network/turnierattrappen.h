/*
 * Lets the tournament and abort code run without a net, a running clock or a user. Questions from
 * that code are answered from public fields, which a test may change between two calls; whatever
 * would be sent, logged or shown is appended to a vector or counted, and the test reads it
 * afterwards. Files, in contrast, are really written, below the path handed to each fake's
 * constructor. The fakes keep just that path as text, so the folder object has to live as long as
 * code may still write there.
 */
#pragma once
// Test doubles of the roles of online tournament games and of the abort: four players at a table,
// a data folder of their own, a fixed UTC clock, and recorders of what went out.

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "duzo/network/spielabbruch.h"
#include "duzo/network/turnierspiel.h"

class TTurnierOrdner {
  public:
    TTurnierOrdner() {
        std::random_device z;
        // The random number keeps test runs side by side out of each other's files. The closing
        // slash belongs to the path, because users append relative names to it directly.
        Pfad =
            (std::filesystem::temp_directory_path() / ("turniertest_" + std::to_string(z()))).string() + "/";
        std::filesystem::create_directories(Pfad);
    }
    ~TTurnierOrdner() {
        // With an error code remove_all reports a failure instead of throwing; an exception
        // leaving a destructor would end the whole test program.
        std::error_code f;
        std::filesystem::remove_all(Pfad, f);
    }
    std::string Pfad;
};

// Arrays are indexed by position 1 to 4, slot 0 is a filler. Position 1 is the own player:
// OnlineName returns its name, and LeitungZustand knows no line to it.
class TTurnierUmgebungAttrappe : public duzo::network::TOnlineTurnierUmgebung {
  public:
    explicit TTurnierUmgebungAttrappe(std::string daten) : Daten(std::move(daten)) {}
    std::string Daten;
    std::string Namen[5] = {"", "Anna", "Beat", "Carla", "Dora"};
    // Dora is the one player not online, so a game here yields three provisional records, not
    // four.
    bool Verbunden[5] = {false, true, true, true, false};
    bool Online = true, Server = true;
    std::string Code = "20260314-101500-Anna";
    common::TDateTime Jetzt = 46095.5;  // 14 March 2026, noon
    // The lines: status and closing time per position.
    int Status[5] = {0, 0, 1, 1, 1};
    common::TDateTime Zu[5] = {0, 0, 0, 0, 0};

    std::vector<std::string> Info, Fehler, AnOnline, Ablauf, AnAndere, Boxen;
    int ResultateGemeldet = 0, GeschriebenGesendet = 0;

    bool IstOnlineVerbunden() override { return Online; }
    bool IstServer() override { return Server; }
    bool IstPositionVerbunden(int p) override { return Verbunden[p]; }
    std::string PositionName(int p) override { return Namen[p]; }
    std::string SpielCode() override { return Code; }
    void SpielCodeSetzen(const std::string& c) override { Code = c; }
    std::string DatenVerzeichnis() override { return Daten; }
    common::TDateTime JetztUTC() override { return Jetzt; }
    // One hour ahead of UTC, since times count in days: 12:00 becomes 13:00. A mix-up of the two
    // clocks therefore shows in written times.
    common::TDateTime JetztLokal() override { return Jetzt + 1.0 / 24; }
    void InfoKanalSenden(const std::string& t, int) override { Info.push_back(t); }
    void FehlerLoggen(const std::string& t) override { Fehler.push_back(t); }
    // Command and text are joined into one string, so command 236 with "4&Anna&" is kept as
    // "236:4&Anna&".
    void SendeAnOnlineClient(int b, const std::string& t) override {
        AnOnline.push_back(std::to_string(b) + ":" + t);
    }
    void AblaufcodeSchreiben(const std::string& z) override { Ablauf.push_back(z); }
    // Points and ranks are not kept, just the number of reports.
    void MeldeResultatBeimServer(const std::int32_t[4], const std::int32_t[4]) override {
        ++ResultateGemeldet;
    }
    void SendeTurnierResultatGeschrieben() override { ++GeschriebenGesendet; }
    void ResultatAnAndereSenden(const std::string& t) override { AnAndere.push_back(t); }
    void InfoBox(const std::string& t) override { Boxen.push_back(t); }
    // For position 1 the result is false and both output values stay as the caller had them. The
    // others read Status and Zu, where a test sets a closed or disturbed line and since when.
    bool LeitungZustand(int p, int& status, common::TDateTime& zu) override {
        if (p == 1) return false;
        status = Status[p];
        zu = Zu[p];
        return true;
    }
    std::string StatusName(int s) override { return "S" + std::to_string(s); }
    std::string SpielName() override { return "Differenzler"; }
    std::string ProduktName() override { return "Duzo"; }
    std::string OnlineName() override { return Namen[1]; }
    int Beendigungsquote() override { return Quote; }
    void BewertungFertig(int typ, const duzo::network::TMonatsBewertung& b, const std::string& blatt,
                         const std::string& zeile) override {
        Bewertungen.push_back({typ, b, blatt, zeile});
    }
    int Quote = 1000;
    // Holds copies, because the references passed to BewertungFertig need not outlive the call.
    struct TBewertet {
        int Typ;
        duzo::network::TMonatsBewertung Bewertung;
        std::string Blatt, Zeile;
    };
    std::vector<TBewertet> Bewertungen;

    // Looks for a part of a line in everything sent since the fake was built, as nothing here
    // empties Info.
    bool InfoEnthaelt(const std::string& teil) const {
        for (const auto& i : Info)
            if (i.find(teil) != std::string::npos) return true;
        return false;
    }
};

// Besides the recorders this fake plays the user and the check of the lines: a test queues answers
// in Antworten and puts a function into Runde before it starts the abort.
class TAbbruchUmgebungAttrappe : public duzo::network::TSpielAbbruchUmgebung {
  public:
    explicit TAbbruchUmgebungAttrappe(std::string daten) : Daten(std::move(daten)) {}
    std::string Daten;
    std::string Namen[5] = {"", "Anna", "Beat", "Carla", "Dora"};
    bool Start[5] = {false, true, true, true, false};
    std::string Code = "20260314-101500-Anna";
    struct Post {
        int server;
        std::string pfad, body;
    };
    std::vector<Post> Posts;
    std::vector<std::string> Info, Fehler, Geloescht;

    std::string PositionName(int p) override { return Namen[p]; }
    bool OnlineBeimStart(int p) override { return Start[p]; }
    std::string SpielCode() override { return Code; }
    std::string DatenVerzeichnis() override { return Daten; }
    // A constant here, not a field: a test cannot let time pass with this fake.
    common::TDateTime JetztUTC() override { return 46095.5; }
    void InfoKanalSenden(const std::string& t, int) override { Info.push_back(t); }
    void FehlerLoggen(const std::string& t) override { Fehler.push_back(t); }
    // Letters and digits as they are, every other character as "%" and its code: enough to see
    // that a value was encoded.
    std::string Kodieren(const std::string& t) override {
        std::string s;
        // The unsigned type matters: std::isalnum is undefined for negative values, and bytes
        // above 127 would otherwise give negative codes. The code is decimal, so "a&b" becomes
        // "a%38b".
        for (unsigned char c : t)
            s += std::isalnum(c) ? std::string(1, static_cast<char>(c)) : "%" + std::to_string(c);
        return s;
    }
    void Nachposten(int server, const std::string& pfad, const std::string& body) override {
        Posts.push_back({server, pfad, body});
    }
    void NachpostenEintragLoeschen(const std::string& code) override { Geloescht.push_back(code); }
    // The user's answers in order (No once they run out), and what was asked or shown.
    std::vector<bool> Antworten;
    std::vector<std::string> Fragen, Hinweise, Gruende;
    int Gemeldet = 0, PruefRunden = 0;
    bool Frage(const std::string& t) override {
        // Noted before the answer is looked up, so a question is recorded even when no answer is
        // left. With {true, false} queued, three questions get yes, no, no.
        Fragen.push_back(t);
        if (Antworten.empty()) return false;
        const bool a = Antworten.front();
        Antworten.erase(Antworten.begin());
        return a;
    }
    void Hinweis(const std::string& t) override { Hinweise.push_back(t); }
    void GrundVerbreiten(const std::string& t) override { Gruende.push_back(t); }
    void SpielabbruchMelden() override { ++Gemeldet; }
    // The round's answers: what the test puts here replaces the lines' pings.
    std::function<void(duzo::network::TAbbruchLage&)> Runde;
    void PruefRundeStarten(duzo::network::TAbbruchLage& l) override {
        ++PruefRunden;
        // An empty std::function would throw when called. A function that is set runs at once, so
        // its changes to the situation are there when this call returns.
        if (Runde) Runde(l);
    }
};
