/*
 * Gathers the panel's wording as constant char arrays, so that the code refers to each text by
 * name. The panel turns them into QString with fromUtf8, because letters such as é take two bytes
 * in UTF-8 and would show as two characters if read as Latin-1.
 */
#pragma once

// The French texts of the configuration panel and of its exchanges with the board.
namespace config_texts {

inline constexpr char kPanelCaption[] = "Paramétrage composant CYWM6935";
inline constexpr char kNoIdentifierYet[] = "ID composant trouvé :";
inline constexpr char kStatusStart[] = "....";
inline constexpr char kSwitchHint[] = "Mettre le switch sur la position \"ON\"";
inline constexpr char kOn[] = "ON";
inline constexpr char kOff[] = "OFF";
inline constexpr char kIdentifierButton[] = "ID CYWM6935";
inline constexpr char kReadBackButton[] = "EEPROM PIC";
inline constexpr char kTransferButton[] = "Transférer";

inline constexpr char kWaitingForBoard[] = ":::";
inline constexpr char kConnected[] = "Connexion établie avec la platine";
inline constexpr char kTransferDone[] = "Transfert terminé - paramètres mémorisés";
// The board's identifier is appended directly, so the final space is part of the text.
inline constexpr char kIdentifierPrefix[] = "ID composant : ";

inline constexpr char kBaseSwitchTitle[] = "Changement de base";
// Ends in a colon because refusalReport receives it together with the refused boxes.
inline constexpr char kBaseSwitchRefused[] =
    "Le changement de base n'a pas été fait, aucune case n'a été modifiée :";
inline constexpr char kTransferTitle[] = "Transfert";
inline constexpr char kTransferRefused[] =
    "Le transfert n'a pas été fait, rien n'a été envoyé à la platine :";
inline constexpr char kDumpFileTitle[] = "Vidage EEPROM";

} // namespace config_texts
