#pragma once
// What the program object needs of the table link and of the link to the online client: the
// table's two link roles, and the connection's steps the program's messages and commands run.

#include <cstdint>
#include <string>
#include <vector>

#include "duzo/engine/umgebung/onlinelink.h"
#include "duzo/engine/umgebung/tischlink.h"

namespace duzo::shell {

class TTischNetzDienste : public duzo::TTischLink, public duzo::TOnlineLink {
  public:
    // State value of the online client (command 237); -1 unknown.
    virtual int OnlineClientStatus() = 0;
    virtual void InfoAnAlle(const std::string& text) = 0;
    virtual void OnlineSocketVerbinden() = 0;
    virtual void OnlineSocketSchliessen() = 0;
    virtual void OnlineFensterSuchen() = 0;
    virtual void OnlineClientStarten() = 0;
    // Runs the next frame the online client sent (the main window's message 0x8191).
    virtual void OnlineBefehlAbarbeiten(std::int64_t quelle) = 0;
    // A command or text word (249) of the online client for the table link; true when it was one.
    virtual bool TischLinkBefehl(int befehl, const std::vector<std::string>& felder,
                                 const std::string& text) = 0;
    virtual void InternetAbbruch(int grund) = 0;
    // At a networked table the name a table position shows: the name a resumed game's log gave
    // it, else the link name of another program's seat sitting there; empty otherwise (the
    // program's own naming stands).
    virtual std::string NetzSitzName(int position) = 0;
    virtual void StarteTurnierSpiel() = 0;
    virtual void VerbindungZuruecksetzen(const std::string& grund) = 0;
    virtual void JetztVerbindungResetten() = 0;
    virtual void SendeNachforderung(std::int64_t gepackt) = 0;
    virtual void SendeQuittung(int leitung, std::int64_t nummer, bool erzwungen) = 0;
    virtual void PaketEmpfangen(int leitung, int quelle) = 0;
    virtual void WettbewerbRundeStarten(int runde) = 0;
    virtual void TechInfosSenden(int weg, const std::string& wort) = 0;
    virtual void BModeEreignisseAbarbeiten() = 0;
    virtual void JetztVerbinden(int schritt, int a, int b) = 0;
    virtual void AlleVerbundenPruefen(bool uebernehmen) = 0;
    virtual void OnlineServerMeldung(std::uint64_t art) = 0;
    virtual void VerbindungsAssistentFreigeben() = 0;
    // The start of a networked game: the organiser's choice of a variant (with the round's first
    // deal), the table's game counter, a seat's confirmation that its variant is set up.
    virtual void ServerWaehltSpiel(int nummer) = 0;
    virtual void SendeNetzSpielNummer(int nummer) = 0;
    // The organiser fixes the seat order of the new game and sends it (message 18).
    virtual void SitzordnungFestlegen(bool gleichErlaubt) = 0;
    virtual void SendeSpielGestartet() = 0;
    // The own name entered at the start panel, to the other seats.
    virtual void SendeSpielerName(const std::string& name) = 0;
    // Organiser: a rule message of the networked game (69, 82 as key "=" value, 83, 165, 166).
    virtual void SendeRegel(int meldung, const std::string& text) = 0;
    // The Weis another table told for the seat at a position: "r=" round, "h=" height, "K=" cards.
    virtual std::string NetzWeisText(int position) = 0;
    // The name at a link seat 1..4, as the table link reported it.
    virtual std::string LinkSitzName(int sitz) = 0;
    // Leaving the tournament server (TurnierServerModus: the table plays against it).
    virtual void TurnierAbbrechen(const std::string& grund) = 0;
    // An online tournament game runs (its start posted, its result not yet).
    virtual bool OnlineTurnierSpielLaeuft() = 0;
    // The online client asked that the game close with it.
    virtual bool OnlineSchliesstDuzo() = 0;
    // A networked game started with the Start button runs.
    virtual bool NetzSpielGestartet() = 0;
    // The link's part of the status sheet (lines ended by CR LF): who is connected, the sockets,
    // the relay server, the line states, the counters and the send buffers.
    virtual std::string StatusblattVerbindungen() = 0;
};

}  // namespace duzo::shell
