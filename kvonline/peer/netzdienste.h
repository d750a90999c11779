#pragma once
// What the peer mesh asks of the program object it lives in: logs, settings, the client's state,
// the clock and the local link to the game program. The online client's form implements it.

#include <cstdint>
#include <string>

#include "common/datumzeit.h"
#include "common/meininifile.h"
#include "kvonline/peer/raumdienste.h"
#include "kvonline/peer/spielerin.h"

namespace kvonline::peer {

class TNetzDienste {
  public:
    virtual ~TNetzDienste() = default;
    virtual void ProtokollZeile(int nummer, const std::string& text) = 0;
    virtual void ExceptionProtokollieren(const std::string& wo) = 0;
    virtual void VerkehrProtokollieren(bool herein, int befehl, const std::string& text) = 0;
    // The client's state: Online, a log-off running, the closing step.
    virtual bool IstOnline() = 0;
    virtual bool AbmeldenLaeuft() = 0;
    virtual int SchliessenSchritt() = 0;
    // Command 255: the client goes Offline.
    virtual void OfflineSetzen() = 0;
    virtual common::TMeinIniFile& WerteDatei() = 0;
    virtual std::string DatenOrdner() = 0;
    virtual common::TDateTime ServerZeitGMT() = 0;
    virtual bool SendeAnDuzo(int befehl, const std::string& text) = 0;
    virtual std::string EigenerSpielername() = 0;
    virtual int EigeneBuildNummer() = 0;
    virtual std::string Produktname() = 0;
    virtual void MeldungZeigen(int nummer, bool fehler) = 0;
    virtual std::string MeldungsText(int nummer) = 0;
    virtual void AnmeldenErlauben(bool an) = 0;
    virtual void HauptfensterZeigen() = 0;
    // The end of the quiet mode (the room chat sends no own lines before it).
    virtual common::TDateTime RuheBis() = 0;
    virtual void RuheBisSetzen(common::TDateTime bis) = 0;
    // The trace tail, a line of 49 "-" and the looked-up message numbers, for an administrator.
    virtual std::string ProtokollAuszug() = 0;
    // A routed word of the file exchange ("WDD", "GPC", "PCK", "PM", "PM1", "FNF", "FWAIT", "NM",
    // "KUD") from a player.
    virtual void DateiTauschWort(const std::string& von, const std::string& wort,
                                 const std::string& rest) = 0;
    // The own player waits in the room again: the file exchange's downloads go on when allowed.
    virtual void P2PDownloadenWennErlaubt() = 0;
    // A file word of a player: "GETFILE" (on his link), "FILE" and "SETFILEDATE" (routed), "GFILE"
    // (an administrator on his own link).
    virtual void DateiWort(const std::string& von, const std::string& wort, const std::string& rest) = 0;
    // The text word "FILE" on a player's link: a file for an administrator's PC.
    virtual void AdminDateiEmpfangen(const std::string& von, const std::string& rest) = 0;
    // An administrator asked for the connection protocol ("INFO"): it is written and sent to him.
    virtual void VerbProtoSenden(const std::string& an) = 0;
    // The room seems empty: links to the central relay hosts.
    virtual void DirekteServerVerbindungHerstellen() = 0;
    // A status changed at the own table: the game program learns whose chat to hide.
    virtual void MeldeTavolinaWenWirNichtLesenWollen(const std::string& spielNummer) = 0;
    // After every status change: the notice of a downloaded update.
    virtual void UpdateHinweisZeigen() = 0;
    // A frame error of a player's link, counted in dserr.txt.
    virtual void DatenstromFehlerZaehlen(const std::string& spieler, int code) = 0;
    // A player's connection protocol (command 67) as this user may read it.
    virtual std::string admin3filter(const std::string& spieler, const std::string& text) = 0;
    // The server's GMT of the member list ("Time"): the PC's start time.
    virtual void PCStartZeitSetzen(const std::string& datum) = 0;
    // How far the PC's clock moved against the tick since the synchronised clock was set (ms).
    virtual std::int32_t UhrAbweichung() = 0;
    // The synchronised clock: its base (the true GMT at tick 0) set from a better source, kept
    // across a restart of the client in the same run of the PC, and asked of a time server.
    virtual void SetzeServerZeitBasis(common::TDateTime basis) = 0;
    virtual bool ServerZeitBasisAbgleichen() = 0;
    virtual void UhrSynchronisieren() = 0;
    // The lobby's and the community's side of the table, chat and message commands.
    virtual TRaumDienste& Raum() = 0;
    // A player's record arrived: the block codes for him (an empty name: for everybody, at most
    // every 25 minutes).
    virtual void SendeBlockCodes(const std::string& name) = 0;
    // The organiser of a C table changed its status (command 48): the own player may follow him.
    virtual void CServerStatusAenderung(const std::string& name, TStatus status,
                                        const std::string& spielNummer) = 0;
};

}  // namespace kvonline::peer
