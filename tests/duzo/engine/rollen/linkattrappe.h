/*
 * Plays the part of the network for a table that sits alone. Sends are dropped and queries for
 * remote decisions report that nothing arrived, while the questions about all seats having
 * answered say yes, so the table does not wait for others. TTestLink builds on TTestNetzLage and
 * passes its Basis down to it; TTestOnline stands apart and records the info channel.
 */
#pragma once
// The links for tests: an offline table with no online client, the info channel recorded
// ("number:text"). A template over the interface that carries the role, so the shell's larger
// interfaces take the same double.

#include <optional>
#include <string>
#include <vector>

#include "duzo/engine/umgebung/onlinelink.h"
#include "duzo/engine/umgebung/tischlink.h"

namespace rollen {

template <class Basis = duzo::TNetzLage>
class TTestNetzLage : public Basis {
  public:
    bool IstNetzSpiel() override { return false; }
    bool IstServer() override { return false; }
};

// Basis has to declare all these methods as virtual, as TTischLink does, because `override` stops
// the build otherwise.
template <class Basis = duzo::TTischLink>
class TTestLink : public TTestNetzLage<Basis> {
  public:
    bool IstPositionVerbunden(int) override { return false; }
    void SendeTrumpfAnsage(int, int) override {}
    int RundenMeldungVonSitz(int) override { return duzo::leer; }
    int FremdeKarte(const duzo::TSpielSituation&) override { return 0; }
    void OnlineTimerPruefen(int) override {}
    // True here and below means that no seat is outstanding, which lets an offline table move on
    // to the next round.
    bool AlleRundeGemeldet(duzo::TTisch&) override { return true; }
    bool AlleRundeGleich(duzo::TTisch&) override { return true; }
    bool AbbruchWennTischUnvollstaendig() override { return false; }
    void SchreibeTurnierResultat(const duzo::ProSitz<std::int32_t>&,
                                 const duzo::ProSitz<std::int32_t>&) override {}
    void SendeHandjassEntscheid(int, int, bool) override {}
    void SendeWeisKartenWahl(const std::string&) override {}
    void SendeWeisMacht(int, int, int) override {}
    void SendeKarte(const duzo::TSpielSituation&, int, int) override {}
    int HandjassEntscheidVon(int, int) override { return -1; }
    // Seat and position are the same number offline, so this mapping and its inverse below must
    // stay identities together.
    int LinkSitzVonPosition(int position) override { return position; }
    int PositionVonLinkSitz(int sitz) override { return sitz; }
    void SendeVerteilung(const std::string&, int) override {}
    std::string EmpfangeneVerteilung(int) override { return {}; }
    // The nested types are named through duzo::TTischLink because names from a base that depends
    // on Basis are not found unqualified.
    void SendeSidiGebot(int, int, int, const duzo::TTischLink::TSidiNetzGebot&) override {}
    std::optional<duzo::TTischLink::TSidiNetzGebot> SidiGebotVon(int, int, int) override {
        return std::nullopt;
    }
    void SendeSidiDoppeln(int, int) override {}
    void SendeSidiBietenOffen(int) override {}
    bool SidiBietenOffen(int) override { return false; }
    int SidiGebotNrBestaetigt(int) override { return -1; }
    void SendeSidiKontrakt(int, const duzo::TTischLink::TSidiNetzKontrakt&) override {}
    std::optional<duzo::TTischLink::TSidiNetzKontrakt> SidiKontraktVon(int) override { return std::nullopt; }
    void SidiNeuGebenStarten(int) override {}
    bool SidiNeuGeben(int) override { return false; }
    void SendeZufallsStart(int) override {}
    int ZufallsTrumpfVon(int) override { return -1; }
    void SendeDiffTrumpf(int, int) override {}
    int DiffTrumpfVon(int, int) override { return duzo::leer; }
    void SendeSpielUndRunde(int, int) override {}
    void SendeKartenKontrolle(const std::string&) override {}
    // Leaves the vector untouched, so the caller may use it only after a true result.
    bool FremdeWeisMarken(int, int, std::vector<int>&) override { return false; }
    void MeldeSpielBeimServerAn() override {}
    void TurnierRang4Merken(int, int) override {}
    // The other kinds' decisions: nothing travels, nothing comes.
    void SendeDiffAnsage(int, int) override {}
    void SendeCoiffeurTrumpf(int, int, int) override {}
    void SendeDreiMalDrei(int, int, int) override {}
    // The answer for nothing received differs by method: 9 here, -1 or duzo::leer for other
    // numbers, nullopt for the Sidi structures.
    int DreiMalDreiVon(int, int, int) override { return 9; }
    void SendeRiesenslalom(int, int, int) override {}
    // The two reference arguments are not written, so their values mean nothing after false.
    bool RiesenslalomVon(int, int, int&, int&) override { return false; }
    void SendeGebot(int, int, int) override {}
    void SendeSticheAnsage(int, int) override {}
    void SendeSticheTrumpf(int, int) override {}
    void SendeRundenStand(int) override {}
};

template <class Basis = duzo::TOnlineLink>
class TTestOnline : public Basis {
  public:
    std::vector<std::string> Info;
    // A test may switch this on, but it changes only IstOnlineVerbunden; SendeAnOnlineClient still
    // reports false.
    bool Online = false;

    bool IstOnlineVerbunden() override { return Online; }
    bool SendeAnOnlineClient(int, const std::string&, bool) override { return false; }
    void InfoKanalSenden(const std::string& t, int n) override {
        // The number goes in front although it is the second argument: text "abc" with number 3 is
        // stored as "3:abc".
        Info.push_back(std::to_string(n) + ":" + t);
    }
    bool TurnierServerModus() override { return false; }
    void WettbewerbsResultatMelden(std::int32_t, std::int32_t, const std::string&) override {}
};

}  // namespace rollen
