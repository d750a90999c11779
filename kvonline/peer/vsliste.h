#pragma once
// The relay-server player lists: a PC that does not see every member of its room asks a chat
// server that sees more (its list server) to report the players it lacks. The list server sends
// every change of those players ("VS"), their leaving ("VSCLO") and a digest of all it reported
// ("VSMD5"), so that the client notices a drifting copy and asks again. Every PC can serve any
// number of clients and be the client of one list server at the same time. One object of the
// mesh, on the GUI thread.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/datumzeit.h"
#include "kvonline/peer/crouten.h"

namespace kvonline::peer {

class TPeerNetz;

// Whole seconds (cut, not rounded) from one time to the other when they lie less than a day apart,
// else 0: the rules of the room's timers compare their moments with it.
int DeltaSekunden(common::TDateTime a, common::TDateTime b);

// A player the list server reports: a C player's record, its C mark and the list server's name.
struct TVSpielerin : TCSpielerin {
    bool CMarke = true;
    std::string Router;
};

class TVSListe {
  public:
    explicit TVSListe(TPeerNetz& netz) : N(netz) {}

    // ---- counting and digests
    // Distinct names of the linked named slots, the C players and the own name; with the relayed too.
    int VSAnzahlSCSpieler();
    int VSAnzahlSCVSpieler();
    // Two check codes (16 bytes each, Windows-1252 text): the players seen without the C mark, and
    // those with it (the C players included); empty when they do not make 32 bytes.
    std::string SeheSpielerMD5();
    void DirektGeseheneNamen(std::vector<std::string>& namen);
    // The item text of a slot's player ("N<name>&S<status>&...&U<C mark>").
    std::string VSInfoSpieler(int slot);
    static std::string ItemText(const TVSpielerin& v);

    // ---- the client's side
    void SendeMirSpielerListe(int minimum);
    void SListeKommtRein(const std::string& von, const std::string& text);
    void VSStopSenden();
    void VSEmpfangen(const std::string& von, const std::string& text);
    void VSMD5Pruefen(const std::string& von, const std::string& text);
    void VSMeldetClientWeg(const std::string& name);
    int VSRouterNr(const std::string& name);
    int GetVSpielerNummer(const std::string& name, bool nurVorhandene);
    void VInitialisieren(int grund, int index);
    void VSSpielerInit(const std::string& name);
    void InfoClearVServerInit(int grund);
    // On the lobby's 10-second timer: the own count against the list server's or the best chat server's.
    void VSAnzahlAbgleichen();
    void VSRCEmpfangen(int slot, const std::string& text);

    // ---- the list server's side
    void SListeSenden(const std::string& kunde, const std::string& text);
    void WirSindServerFuer(const std::string& kunde, const std::string& text);
    void VSNeuerSpieler(int slot);
    void SendeAlleAenderungen();
    void SendeVS(int art, const std::string& peer, const std::string& kunde, const std::string& items,
                 const std::string& text);
    void VSResEmpfangen(const std::string& kunde, const std::string& name);
    void VSSpielerinClose(const std::string& name);
    void VSWirSehenDiesenSpieler(const std::string& kunde, const std::string& name);
    void VSStop(const std::string& kunde);
    void LoescheInfoUeber(const std::string& peer);
    std::string VSKundenText() const;

    // The words of this group: routed from `von` on its own link (true when the word was one of
    // them), and peer command 98 from slot s.
    bool RoutedWort(const std::string& von, const std::string& wort, const std::string& rest);
    bool TextWort(int s, const std::string& wort, const std::string& rest);

    // ---- the client's state
    std::array<TVSpielerin, 100> VSpielerinnen{};
    std::string MeinServer;
    std::map<std::string, std::string> VSRouter;
    std::int32_t VSServerAnzahl = -1;
    std::uint64_t VSNamenFehlerSeit = 0, VSDatenFehlerSeit = 0, VSAnzahlFehlerSeit = 0, VSGetAnzGesendet = 0,
                  VSListeAngefordert = 0;
    std::string VSAnzahlFehlerText;
    std::uint64_t VSAbgleichZeit = 0;
    std::string VSALetzterText;

    // ---- the list server's state
    std::vector<std::string> VSKunden;
    // Per directly linked peer, the clients to tell about it.
    std::map<std::string, std::vector<std::string>> VSInfoUeber;
    // "<peer>&<client>": the item text last sent.
    std::map<std::string, std::string> VSGesendet;
    common::TDateTime VSGesendetZeit = 0;

  private:
    bool FireModemSuche();
    int Direkt(const std::string& name);
    std::string EigenerName() const;
    void Senden(const std::string& an, const std::string& text);
    void Wort98(const std::string& an, const std::string& text);
    void ListeAnfordern(int grund, int mine, int total);
    void PruefungZuruecksetzen();
    void KundeEntfernen(const std::string& kunde);
    std::uint64_t Jetzt() const;

    TPeerNetz& N;
};

}  // namespace kvonline::peer
