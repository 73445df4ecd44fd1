<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="en">
<context>
    <name>AboutWindow</name>
    <message>
        <source>Readme.txt</source>
        <extracomment>The readme the About window points to: Readme.txt (English) or Lisezmoi.txt (French).</extracomment>
        <translation>Lisezmoi.txt</translation>
    </message>
    <message>
        <source>by</source>
        <translation>par</translation>
    </message>
    <message>
        <source>the Kelvar developers</source>
        <translation>les développeurs de Kelvar</translation>
    </message>
    <message>
        <source>Special thanks to:</source>
        <translation>Remerciements&#xa0;:</translation>
    </message>
    <message>
        <source>The Qt Project, for the widgets</source>
        <translation>Le projet Qt, pour les widgets</translation>
    </message>
    <message>
        <source>The FluidSynth project, for playing the MIDI tune through a SoundFont</source>
        <translation>Le projet FluidSynth, pour jouer l’air MIDI avec une SoundFont</translation>
    </message>
    <message>
        <source>Debian, GIFLIB and GoogleTest: packages, faces, tests</source>
        <translation>Debian, GIFLIB et GoogleTest&#xa0;: paquets, portraits, tests</translation>
    </message>
    <message>
        <source>Contact: see %1</source>
        <translation>Contact&#xa0;: voir %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License, version 3 or later</source>
        <translation>Logiciel libre sous la licence publique générale GNU, version 3 ou ultérieure</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>Columns</name>
    <message>
        <source>Region</source>
        <translation>Région</translation>
    </message>
    <message>
        <source>Reputation</source>
        <translation>Réputation</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Statut</translation>
    </message>
    <message>
        <source>Faction</source>
        <translation>Faction</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Puissance</translation>
    </message>
    <message>
        <source>Faction Type</source>
        <translation>Type de faction</translation>
    </message>
    <message>
        <source>Social Group</source>
        <translation>Groupe social</translation>
    </message>
    <message>
        <source>Guild Group</source>
        <translation>Groupe de guilde</translation>
    </message>
    <message>
        <source>Race</source>
        <translation>Race</translation>
    </message>
    <message>
        <source>Vampire Clan</source>
        <translation>Clan vampire</translation>
    </message>
    <message>
        <source>Ruler</source>
        <translation>Souverain</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Punishment</source>
        <translation>Punition</translation>
    </message>
</context>
<context>
    <name>FactionTypes</name>
    <message>
        <source>Daedra</source>
        <translation>Daedra</translation>
    </message>
    <message>
        <source>God</source>
        <translation>Dieu</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Subgroup</source>
        <translation>Sous-groupe</translation>
    </message>
    <message>
        <source>Individual</source>
        <translation>Individu</translation>
    </message>
    <message>
        <source>Official</source>
        <translation>Officiel</translation>
    </message>
    <message>
        <source>Vampire</source>
        <translation>Vampire</translation>
    </message>
    <message>
        <source>Noble</source>
        <translation>Noble</translation>
    </message>
    <message>
        <source>Witches</source>
        <translation>Sorcières</translation>
    </message>
    <message>
        <source>Temple</source>
        <translation>Temple</translation>
    </message>
    <message>
        <source>Generic Group</source>
        <translation>Groupe générique</translation>
    </message>
    <message>
        <source>Thieves</source>
        <translation>Voleurs</translation>
    </message>
    <message>
        <source>Courts</source>
        <translation>Cours</translation>
    </message>
    <message>
        <source>People</source>
        <translation>Peuple</translation>
    </message>
</context>
<context>
    <name>FolderPicker</name>
    <message>
        <source>Please select your Daggerfall folder below:</source>
        <translation>Veuillez choisir ci-dessous votre dossier de Daggerfall&#xa0;:</translation>
    </message>
    <message>
        <source>%1 holds no savegame folder (SAVE0 to SAVE5).<byte value="xd"/>
Please choose the folder Daggerfall is installed in.</source>
        <translation>%1 ne contient aucun dossier de sauvegarde (SAVE0 à SAVE5).<byte value="xd"/>
Veuillez choisir le dossier où Daggerfall est installé.</translation>
    </message>
</context>
<context>
    <name>GameRules</name>
    <message>
        <source>Will not answer</source>
        <translation>Ne répond pas</translation>
    </message>
    <message>
        <source>people give no answer</source>
        <translation>on ne vous répond pas</translation>
    </message>
    <message>
        <source>Dislikes</source>
        <translation>N’aime pas</translation>
    </message>
    <message>
        <source>a hostile greeting</source>
        <translation>un accueil hostile</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Neutre</translation>
    </message>
    <message>
        <source>a neutral greeting</source>
        <translation>un accueil neutre</translation>
    </message>
    <message>
        <source>Likes</source>
        <translation>Apprécie</translation>
    </message>
    <message>
        <source>a friendly greeting</source>
        <translation>un accueil amical</translation>
    </message>
    <message>
        <source>Likes very much</source>
        <translation>Apprécie beaucoup</translation>
    </message>
    <message>
        <source>a warm greeting by name</source>
        <translation>un accueil chaleureux, par votre nom</translation>
    </message>
    <message>
        <source>Mages Guild</source>
        <translation>Guilde des mages</translation>
    </message>
    <message>
        <source>Apprentice</source>
        <translation>Apprenti</translation>
    </message>
    <message>
        <source>Journeyman</source>
        <translation>Compagnon</translation>
    </message>
    <message>
        <source>Evoker</source>
        <translation>Évocateur</translation>
    </message>
    <message>
        <source>Conjurer</source>
        <translation>Conjurateur</translation>
    </message>
    <message>
        <source>Magician</source>
        <translation>Magicien</translation>
    </message>
    <message>
        <source>Enchanter</source>
        <translation>Enchanteur</translation>
    </message>
    <message>
        <source>Warlock</source>
        <translation>Sorcier</translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation>Mage</translation>
    </message>
    <message>
        <source>Master Wizard</source>
        <translation>Maître mage</translation>
    </message>
    <message>
        <source>Archmage</source>
        <translation>Archimage</translation>
    </message>
    <message>
        <source>Fighters Guild</source>
        <translation>Guilde des guerriers</translation>
    </message>
    <message>
        <source>Swordsman</source>
        <translation>Bretteur</translation>
    </message>
    <message>
        <source>Protector</source>
        <translation>Protecteur</translation>
    </message>
    <message>
        <source>Defender</source>
        <translation>Défenseur</translation>
    </message>
    <message>
        <source>Warder</source>
        <translation>Sentinelle</translation>
    </message>
    <message>
        <source>Guardian</source>
        <translation>Gardien</translation>
    </message>
    <message>
        <source>Champion</source>
        <translation>Champion</translation>
    </message>
    <message>
        <source>Warrior</source>
        <translation>Guerrier</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Maître</translation>
    </message>
    <message>
        <source>Thieves Guild</source>
        <translation>Guilde des voleurs</translation>
    </message>
    <message>
        <source>Filcher</source>
        <translation>Chapardeur</translation>
    </message>
    <message>
        <source>Crook</source>
        <translation>Escroc</translation>
    </message>
    <message>
        <source>Robber</source>
        <translation>Détrousseur</translation>
    </message>
    <message>
        <source>Bandit</source>
        <translation>Bandit</translation>
    </message>
    <message>
        <source>Thief</source>
        <translation>Voleur</translation>
    </message>
    <message>
        <source>Ringleader</source>
        <translation>Meneur</translation>
    </message>
    <message>
        <source>Mastermind</source>
        <translation>Cerveau</translation>
    </message>
    <message>
        <source>Master Thief</source>
        <translation>Maître voleur</translation>
    </message>
    <message>
        <source>Dark Brotherhood</source>
        <translation>Confrérie noire</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Opérateur</translation>
    </message>
    <message>
        <source>Slayer</source>
        <translation>Tueur</translation>
    </message>
    <message>
        <source>Executioner</source>
        <translation>Exécuteur</translation>
    </message>
    <message>
        <source>Punisher</source>
        <translation>Châtieur</translation>
    </message>
    <message>
        <source>Terminator</source>
        <translation>Exterminateur</translation>
    </message>
    <message>
        <source>Assassin</source>
        <translation>Assassin</translation>
    </message>
    <message>
        <source>Dark Brother</source>
        <translation>Frère noir</translation>
    </message>
    <message>
        <source>Master Assassin</source>
        <translation>Maître assassin</translation>
    </message>
    <message>
        <source>Temple</source>
        <translation>Temple</translation>
    </message>
    <message>
        <source>Novice</source>
        <translation>Novice</translation>
    </message>
    <message>
        <source>Initiate</source>
        <translation>Initié</translation>
    </message>
    <message>
        <source>Acolyte</source>
        <translation>Acolyte</translation>
    </message>
    <message>
        <source>Adept</source>
        <translation>Adepte</translation>
    </message>
    <message>
        <source>Curate</source>
        <translation>Vicaire</translation>
    </message>
    <message>
        <source>Disciple</source>
        <translation>Disciple</translation>
    </message>
    <message>
        <source>Brother</source>
        <translation>Frère</translation>
    </message>
    <message>
        <source>Diviner</source>
        <translation>Devin</translation>
    </message>
    <message>
        <source>Patriarch</source>
        <translation>Patriarche</translation>
    </message>
    <message>
        <source>Knightly Order</source>
        <translation>Ordre de chevalerie</translation>
    </message>
    <message>
        <source>Aspirant</source>
        <translation>Aspirant</translation>
    </message>
    <message>
        <source>Squire</source>
        <translation>Écuyer</translation>
    </message>
    <message>
        <source>Gallant</source>
        <translation>Galant</translation>
    </message>
    <message>
        <source>Chevalier</source>
        <translation>Chevalier</translation>
    </message>
    <message>
        <source>Keeper</source>
        <translation>Garde</translation>
    </message>
    <message>
        <source>Knight Brother</source>
        <translation>Frère chevalier</translation>
    </message>
    <message>
        <source>Commander</source>
        <translation>Commandeur</translation>
    </message>
    <message>
        <source>Marshall</source>
        <translation>Maréchal</translation>
    </message>
    <message>
        <source>Seneschal</source>
        <translation>Sénéchal</translation>
    </message>
    <message>
        <source>Paladin</source>
        <translation>Paladin</translation>
    </message>
    <message>
        <source>No guards sent</source>
        <translation>Pas de gardes envoyés</translation>
    </message>
    <message>
        <source>Guards may be sent</source>
        <translation>Des gardes peuvent venir</translation>
    </message>
    <message>
        <source>Guards take only a surrender</source>
        <translation>Les gardes n’acceptent qu’une reddition</translation>
    </message>
</context>
<context>
    <name>GuildGroups</name>
    <message>
        <source>Unknown 1</source>
        <translation>Inconnu 1</translation>
    </message>
    <message>
        <source>Oblivion</source>
        <translation>Oblivion</translation>
    </message>
    <message>
        <source>Dark Brotherhood</source>
        <translation>Confrérie noire</translation>
    </message>
    <message>
        <source>General Population</source>
        <translation>Population</translation>
    </message>
    <message>
        <source>Bards</source>
        <translation>Bardes</translation>
    </message>
    <message>
        <source>The Fey</source>
        <translation>Les Fées</translation>
    </message>
    <message>
        <source>Prostitutes</source>
        <translation>Prostituées</translation>
    </message>
    <message>
        <source>Knightly Order</source>
        <translation>Ordre de chevalerie</translation>
    </message>
    <message>
        <source>Mages Guild</source>
        <translation>Guilde des mages</translation>
    </message>
    <message>
        <source>Unknown 11</source>
        <translation>Inconnu 11</translation>
    </message>
    <message>
        <source>Necromancers</source>
        <translation>Nécromanciens</translation>
    </message>
    <message>
        <source>General Nobility</source>
        <translation>Noblesse</translation>
    </message>
    <message>
        <source>Holy Order</source>
        <translation>Ordre sacré</translation>
    </message>
    <message>
        <source>Witches Coven</source>
        <translation>Cercle de sorcières</translation>
    </message>
    <message>
        <source>Vampire Clan</source>
        <translation>Clan vampire</translation>
    </message>
    <message>
        <source>Orsinium</source>
        <translation>Orsinium</translation>
    </message>
</context>
<context>
    <name>LegalRecord</name>
    <message>
        <source>banished</source>
        <translation>banni</translation>
    </message>
    <message>
        <source>sentenced to death</source>
        <translation>condamné à mort</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>Attempted Breaking and Entering</source>
        <translation>Tentative d&apos;effraction</translation>
    </message>
    <message>
        <source>Trespassing</source>
        <translation>Intrusion</translation>
    </message>
    <message>
        <source>Breaking and Entering</source>
        <translation>Effraction</translation>
    </message>
    <message>
        <source>Assault</source>
        <translation>Agression</translation>
    </message>
    <message>
        <source>Murder</source>
        <translation>Meurtre</translation>
    </message>
    <message>
        <source>Tax Evasion</source>
        <translation>Fraude fiscale</translation>
    </message>
    <message>
        <source>Criminal Conspiracy</source>
        <translation>Association de malfaiteurs</translation>
    </message>
    <message>
        <source>Vagrancy</source>
        <translation>Vagabondage</translation>
    </message>
    <message>
        <source>Smuggling</source>
        <translation>Contrebande</translation>
    </message>
    <message>
        <source>Piracy</source>
        <translation>Piraterie</translation>
    </message>
    <message>
        <source>High Treason</source>
        <translation>Haute trahison</translation>
    </message>
    <message>
        <source>Pickpocketing</source>
        <translation>Vol à la tire</translation>
    </message>
    <message>
        <source>Theft</source>
        <translation>Vol</translation>
    </message>
    <message>
        <source>Treason</source>
        <translation>Trahison</translation>
    </message>
    <message>
        <source>Loan Default</source>
        <translation>Défaut de remboursement</translation>
    </message>
    <message>
        <source>flags %1</source>
        <translation>indicateurs %1</translation>
    </message>
    <message>
        <source>crime %1</source>
        <translation>crime %1</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>MBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>No way !</source>
        <translation>Jamais&#xa0;!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Entrer</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Partir</translation>
    </message>
    <message>
        <source>I agree</source>
        <translation>J’accepte</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Écraser</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recharger</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Ordinateur</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Imprimante</translation>
    </message>
    <message>
        <source>Danger</source>
        <translation>Danger</translation>
    </message>
    <message>
        <source>Waste bin</source>
        <translation>Corbeille</translation>
    </message>
</context>
<context>
    <name>MeaningText</name>
    <message>
        <source>%1 (%2 % a game minute)</source>
        <translation>%1 (%2&#xa0;% par minute de jeu)</translation>
    </message>
    <message>
        <source>a guilty verdict banishes: %1 %</source>
        <translation>un verdict de culpabilité bannit&#xa0;: %1&#xa0;%</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1: rank %2, %3</source>
        <translation>%1&#xa0;: rang %2, %3</translation>
    </message>
    <message>
        <source>%1: expels the player</source>
        <translation>%1&#xa0;: vous exclut</translation>
    </message>
    <message>
        <source>the game reads this as %1</source>
        <translation>le jeu lit cette valeur comme %1</translation>
    </message>
    <message>
        <source>the game makes this %1 at its next change</source>
        <translation>le jeu la ramène à %1 à son prochain changement</translation>
    </message>
    <message>
        <source>Rank %1, %2 (%3)</source>
        <translation>Rang %1, %2 (%3)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>; </source>
        <comment>between the facts of one line</comment>
        <translation>&#xa0;; </translation>
    </message>
    <message>
        <source>the temple&apos;s ranks follow its god&apos;s reputation</source>
        <translation>les rangs du temple suivent la réputation de son dieu</translation>
    </message>
</context>
<context>
    <name>Problems</name>
    <message>
        <source>%1 is not written as the game writes it (line %2, column %3).</source>
        <translation>%1 n’est pas écrit comme le jeu l’écrit (ligne %2, colonne %3).</translation>
    </message>
    <message>
        <source>%1 is not laid out as the game writes it (line %2, column %3).</source>
        <translation>%1 n’est pas agencé comme le jeu l’écrit (ligne %2, colonne %3).</translation>
    </message>
    <message>
        <source>%1 holds no region reputation.</source>
        <translation>%1 ne contient aucune réputation de région.</translation>
    </message>
    <message>
        <source>%1 holds %2 of %3 regions.</source>
        <translation>%1 contient %2 régions sur %3.</translation>
    </message>
    <message>
        <source>%1 holds region data of an older kind, which the game replaces when it loads the save: there is no region reputation to edit.</source>
        <translation>%1 contient des données de région d’un type ancien, que le jeu remplace en chargeant la sauvegarde&#xa0;: il n’y a pas de réputation de région à modifier.</translation>
    </message>
    <message>
        <source>%1 holds no factions.</source>
        <translation>%1 ne contient aucune faction.</translation>
    </message>
    <message>
        <source>%1 is not a save as the game writes it.</source>
        <translation>%1 n’est pas une sauvegarde telle que le jeu l’écrit.</translation>
    </message>
    <message>
        <source>access is refused</source>
        <translation>l’accès est refusé</translation>
    </message>
    <message>
        <source>it is no longer there</source>
        <translation>il n’existe plus</translation>
    </message>
    <message>
        <source>the disk could not be read</source>
        <translation>le disque n’a pas pu être lu</translation>
    </message>
    <message>
        <source>it leads through too many links</source>
        <translation>il passe par trop de liens</translation>
    </message>
    <message>
        <source>a part of its path is not a folder</source>
        <translation>une partie de son chemin n’est pas un dossier</translation>
    </message>
    <message>
        <source>system error %1</source>
        <translation>erreur système %1</translation>
    </message>
    <message>
        <source>No %1 in %2</source>
        <translation>Pas de %1 dans %2</translation>
    </message>
    <message>
        <source>No save SAVE%1 in %2</source>
        <translation>Pas de sauvegarde SAVE%1 dans %2</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 ne peut pas être lu&#xa0;: %2.</translation>
    </message>
    <message>
        <source>%1 cannot be read.</source>
        <translation>%1 ne peut pas être lu.</translation>
    </message>
    <message>
        <source>%1 is larger than any save.</source>
        <translation>%1 est plus grand que toute sauvegarde.</translation>
    </message>
    <message>
        <source>The file is too short: it ends inside the region values (%1 of %2 regions shown, no factions).</source>
        <translation>Le fichier est trop court&#xa0;: il s’arrête dans les valeurs des régions (%1 régions sur %2 affichées, aucune faction).</translation>
    </message>
    <message>
        <source>The file is too short: it ends inside the faction records (%1 of %2 factions shown).</source>
        <translation>Le fichier est trop court&#xa0;: il s’arrête dans les fiches des factions (%1 factions sur %2 affichées).</translation>
    </message>
    <message>
        <source>Faction record %1 has a type that names nothing: the list ends there (%1 of %2 factions shown).</source>
        <translation>La fiche de faction %1 a un type qui ne désigne rien&#xa0;: la liste s’arrête là (%1 factions sur %2 affichées).</translation>
    </message>
    <message>
        <source>%1 is a link to a place outside the game folder: Kelvar does not write it.</source>
        <translation>%1 est un lien vers un endroit hors du dossier du jeu&#xa0;: Kelvar ne l’écrit pas.</translation>
    </message>
    <message>
        <source>%1 holds no line.</source>
        <translation>%1 ne contient aucune ligne.</translation>
    </message>
    <message>
        <source>%1 does not start with “%2”.</source>
        <translation>%1 ne commence pas par «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>%1 names no game folder.</source>
        <translation>%1 ne désigne aucun dossier de jeu.</translation>
    </message>
    <message>
        <source>%1 has a size no such file has (%2 bytes).</source>
        <translation>%1 a une taille qu’aucun fichier de ce genre n’a (%2 octets).</translation>
    </message>
    <message>
        <source>%1 is too short: it holds %2 of the %3 bytes needed.</source>
        <translation>%1 est trop court&#xa0;: il contient %2 des %3 octets nécessaires.</translation>
    </message>
    <message>
        <source>Nothing in %1 has the number %2.</source>
        <translation>Rien dans %1 ne porte le numéro %2.</translation>
    </message>
    <message>
        <source>The file no longer holds the value %1 where it was read.</source>
        <translation>Le fichier ne contient plus la valeur %1 là où elle a été lue.</translation>
    </message>
    <message>
        <source>The places of the values in the file overlap or lie past its end.</source>
        <translation>Les emplacements des valeurs dans le fichier se chevauchent ou dépassent sa fin.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2.</source>
        <translation>%1 n’a pas pu être écrit&#xa0;: %2.</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>%1 n’a pas pu être écrit.</translation>
    </message>
    <message>
        <source>No slot is loaded.</source>
        <translation>Aucun emplacement n’est chargé.</translation>
    </message>
    <message>
        <source>The slot did not load completely.</source>
        <translation>L’emplacement n’a pas été chargé en entier.</translation>
    </message>
    <message>
        <source>The slot did not load completely: %1</source>
        <translation>L’emplacement n’a pas été chargé en entier&#xa0;: %1</translation>
    </message>
    <message>
        <source>The region list is incomplete.</source>
        <translation>La liste des régions est incomplète.</translation>
    </message>
    <message>
        <source>The faction list is incomplete.</source>
        <translation>La liste des factions est incomplète.</translation>
    </message>
    <message>
        <source>A value has no file to go to.</source>
        <translation>Une valeur n’a pas de fichier où aller.</translation>
    </message>
    <message>
        <source>%1 is missing or cannot be opened for writing%2.</source>
        <translation>%1 est absent ou ne peut pas être ouvert en écriture%2.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 n’est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>%1 is no longer the file that was loaded (it was replaced since). Load the slot again.</source>
        <translation>%1 n’est plus le fichier qui a été chargé (il a été remplacé depuis). Chargez à nouveau l’emplacement.</translation>
    </message>
    <message>
        <source>%1 has changed since the slot was loaded (the game has saved since).</source>
        <translation>%1 a changé depuis le chargement de l’emplacement (le jeu a enregistré depuis).</translation>
    </message>
    <message>
        <source>The game has changed %1 so that it no longer lists the same regions and factions. Load the slot again.</source>
        <translation>Le jeu a changé %1&#xa0;: il ne liste plus les mêmes régions et factions. Chargez à nouveau l’emplacement.</translation>
    </message>
    <message>
        <source>Kelvar could not back %1 up first into %2%3.</source>
        <translation>Kelvar n’a pas pu d’abord copier %1 dans %2%3.</translation>
    </message>
    <message>
        <source>Kelvar could not note the save under way in %1%2.</source>
        <translation>Kelvar n’a pas pu noter l’enregistrement en cours dans %1%2.</translation>
    </message>
    <message>
        <source>The game wrote %1 while Kelvar was saving.</source>
        <translation>Le jeu a écrit %1 pendant que Kelvar enregistrait.</translation>
    </message>
    <message>
        <source>%1 could not be flushed to the disk%2.</source>
        <translation>%1 n’a pas pu être écrit sur le disque%2.</translation>
    </message>
    <message>
        <source>The new %1 could not be put in place of the old one%2.</source>
        <translation>Le nouveau %1 n’a pas pu prendre la place de l’ancien%2.</translation>
    </message>
    <message>
        <source>The folder of %1 could not be flushed to the disk%2.</source>
        <translation>Le dossier de %1 n’a pas pu être écrit sur le disque%2.</translation>
    </message>
    <message>
        <source>%1 ends after %2 bytes, before its header does.</source>
        <translation>%1 s’arrête après %2 octets, avant la fin de son en-tête.</translation>
    </message>
    <message>
        <source>%1 is of version %2, not of the game&apos;s.</source>
        <translation>%1 est de la version %2, pas de celle du jeu.</translation>
    </message>
    <message>
        <source>%1 is cut short: the record at byte %2 runs past its end.</source>
        <translation>%1 est tronqué&#xa0;: l’enregistrement à l’octet %2 dépasse sa fin.</translation>
    </message>
    <message>
        <source>%1 holds a guild membership too short to read, at byte %2.</source>
        <translation>%1 contient une appartenance à une guilde trop courte pour être lue, à l’octet %2.</translation>
    </message>
    <message>
        <source>The guild memberships in %1 are not laid out as the game writes them.</source>
        <translation>Les appartenances aux guildes de %1 ne sont pas agencées comme le jeu les écrit.</translation>
    </message>
</context>
<context>
    <name>Races</name>
    <message>
        <source>Nord</source>
        <translation>Nordique</translation>
    </message>
    <message>
        <source>Khajiit</source>
        <translation>Khajiit</translation>
    </message>
    <message>
        <source>Redguard</source>
        <translation>Rougegarde</translation>
    </message>
    <message>
        <source>Breton</source>
        <translation>Bréton</translation>
    </message>
    <message>
        <source>Wood Elf</source>
        <translation>Elfe des bois</translation>
    </message>
    <message>
        <source>High Elf</source>
        <translation>Haut-Elfe</translation>
    </message>
    <message>
        <source>Dark Elf</source>
        <translation>Elfe noir</translation>
    </message>
    <message>
        <source>Dragon</source>
        <translation>Dragon</translation>
    </message>
    <message>
        <source>Orc</source>
        <translation>Orque</translation>
    </message>
    <message>
        <source>Vampire</source>
        <translation>Vampire</translation>
    </message>
    <message>
        <source>Fey</source>
        <translation>Fée</translation>
    </message>
</context>
<context>
    <name>SaveCommand</name>
    <message>
        <source>The game has changed %1 since the slot was loaded.<byte value="xd"/>
Overwrite: write your edited values into it (the game&apos;s other changes stay).<byte value="xd"/>
Reload: load the game&apos;s save and put your edits back on top of it.</source>
        <translation>Le jeu a modifié %1 depuis le chargement de la sauvegarde.<byte value="xd"/>
Écraser&#xa0;: y écrire vos valeurs modifiées (les autres changements du jeu restent).<byte value="xd"/>
Recharger&#xa0;: charger la sauvegarde du jeu et y remettre vos modifications par-dessus.</translation>
    </message>
    <message>
        <source>Kelvar could not save reputation to %1.<byte value="xd"/>
%2<byte value="xd"/>
%3</source>
        <translation>Kelvar n’a pas pu enregistrer la réputation dans %1.<byte value="xd"/>
%2<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <source>%1 is a link to a place outside the game folder; Kelvar writes only files inside it.</source>
        <translation>%1 est un lien vers un endroit hors du dossier du jeu&#xa0;; Kelvar n’écrit que les fichiers qui s’y trouvent.</translation>
    </message>
    <message>
        <source>%1 cannot be read back%2.</source>
        <translation>%1 ne peut pas être relu%2.</translation>
    </message>
    <message>
        <source>%1 no longer holds the values where the load read them. Load the slot again.</source>
        <translation>%1 ne contient plus les valeurs là où le chargement les a lues. Chargez à nouveau l’emplacement.</translation>
    </message>
    <message>
        <source>%1 is too short to hold every value.</source>
        <translation>%1 est trop court pour contenir toutes les valeurs.</translation>
    </message>
    <message>
        <source>Writing %1 failed%2.</source>
        <translation>L’écriture de %1 a échoué%2.</translation>
    </message>
    <message>
        <source>Nothing was written to %1.</source>
        <translation>Rien n’a été écrit dans %1.</translation>
    </message>
    <message>
        <source>%1 holds the new values.</source>
        <translation>%1 contient les nouvelles valeurs.</translation>
    </message>
    <message>
        <source>%1 is the new file and in place, but it is not yet safe on the disk: after a power cut now the old file may come back.</source>
        <translation>%1 est le nouveau fichier, en place, mais pas encore en sûreté sur le disque&#xa0;: après une coupure de courant maintenant, l’ancien fichier pourrait revenir.</translation>
    </message>
    <message>
        <source>The values written to %1 were put back: it is as it was before the save.</source>
        <translation>Les valeurs écrites dans %1 ont été remises&#xa0;: il est tel qu’il était avant l’enregistrement.</translation>
    </message>
    <message>
        <source>Some values written to %1 could not be put back: it holds a mix of old and new values.</source>
        <translation>Des valeurs écrites dans %1 n’ont pas pu être remises&#xa0;: il mêle anciennes et nouvelles valeurs.</translation>
    </message>
    <message>
        <source> A copy of it as it was before this save is in %1.</source>
        <translation> Une copie de ce fichier tel qu’il était avant cet enregistrement se trouve dans %1.</translation>
    </message>
    <message>
        <source>The game saved %1 while Kelvar was saving: it holds the game&apos;s save, with %2 of your %3 edited values.</source>
        <translation>Le jeu a enregistré %1 pendant l’enregistrement de Kelvar&#xa0;: il contient la sauvegarde du jeu, avec %2 de vos %3 valeurs modifiées.</translation>
    </message>
    <message>
        <source>Kelvar could not clear its note of the save under way in %1%2: the next load will take this save for one that did not finish. Do not restore a backup then unless you mean to undo this save.</source>
        <translation>Kelvar n’a pas pu effacer sa note de l’enregistrement en cours dans %1%2&#xa0;: le prochain chargement prendra cet enregistrement pour un enregistrement inachevé. Ne restaurez alors une sauvegarde que si vous voulez annuler cet enregistrement.</translation>
    </message>
</context>
<context>
    <name>SlotTableModel</name>
    <message>
        <source>edited</source>
        <translation>modifiée</translation>
    </message>
    <message>
        <source>differs from %1</source>
        <translation>diffère de %1</translation>
    </message>
</context>
<context>
    <name>SocialGroups</name>
    <message>
        <source>Commoners</source>
        <translation>Roturiers</translation>
    </message>
    <message>
        <source>Merchants</source>
        <translation>Marchands</translation>
    </message>
    <message>
        <source>Scholars</source>
        <translation>Érudits</translation>
    </message>
    <message>
        <source>Nobility</source>
        <translation>Noblesse</translation>
    </message>
    <message>
        <source>Underworld</source>
        <translation>Pègre</translation>
    </message>
    <message>
        <source>Monks</source>
        <translation>Moines</translation>
    </message>
    <message>
        <source>Supernatural Beings</source>
        <translation>Êtres surnaturels</translation>
    </message>
    <message>
        <source>Guild Members</source>
        <translation>Membres de guilde</translation>
    </message>
    <message>
        <source>Intelligent Artifacts?!</source>
        <translation>Artefacts intelligents&#xa0;?!</translation>
    </message>
</context>
<context>
    <name>Standing</name>
    <message>
        <source>revered</source>
        <translation>vénéré</translation>
    </message>
    <message>
        <source>esteemed</source>
        <translation>estimé</translation>
    </message>
    <message>
        <source>honored</source>
        <translation>honoré</translation>
    </message>
    <message>
        <source>admired</source>
        <translation>admiré</translation>
    </message>
    <message>
        <source>respected</source>
        <translation>respecté</translation>
    </message>
    <message>
        <source>dependable</source>
        <translation>fiable</translation>
    </message>
    <message>
        <source>common citizen</source>
        <translation>simple citoyen</translation>
    </message>
    <message>
        <source>hated</source>
        <translation>haï</translation>
    </message>
    <message>
        <source>pond scum</source>
        <translation>moins que rien</translation>
    </message>
    <message>
        <source>villain</source>
        <translation>scélérat</translation>
    </message>
    <message>
        <source>criminal</source>
        <translation>criminel</translation>
    </message>
    <message>
        <source>scoundrel</source>
        <translation>canaille</translation>
    </message>
    <message>
        <source>undependable</source>
        <translation>peu fiable</translation>
    </message>
</context>
<context>
    <name>kelvar::ClearRecordDialog</name>
    <message>
        <source>Clear Criminal Record</source>
        <translation>Effacer le casier judiciaire</translation>
    </message>
    <message>
        <source>These regions forget the player&apos;s crimes:</source>
        <translation>Ces régions oublient les crimes du joueur&#xa0;:</translation>
    </message>
    <message>
        <source>These of the chosen regions forget the player&apos;s crimes:</source>
        <translation>Parmi les régions choisies, celles-ci oublient les crimes du joueur&#xa0;:</translation>
    </message>
    <message>
        <source>What the pardon changes</source>
        <translation>Ce que change la grâce</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Reputation</source>
        <translation>Réputation</translation>
    </message>
    <message>
        <source>Punishment</source>
        <translation>Punition</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>Pending crime</source>
        <translation>Crime en cours</translation>
    </message>
    <message>
        <source>The record is clean: nothing to clear.</source>
        <translation>Le casier est vierge&#xa0;: rien à effacer.</translation>
    </message>
</context>
<context>
    <name>kelvar::CompareCommands</name>
    <message>
        <source>Differences: %1</source>
        <translation>Différences&#xa0;: %1</translation>
    </message>
    <message>
        <source>Differences: %1 (%2 rows only in %3)</source>
        <translation>Différences&#xa0;: %1 (%2 lignes seulement dans %3)</translation>
    </message>
    <message>
        <source>Kelvar cannot compare with %1: %2</source>
        <translation>Kelvar ne peut pas comparer avec %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Compared with %1.</source>
        <translation>Comparé avec %1.</translation>
    </message>
    <message>
        <source>Nothing to take: no row %1 holds differs.</source>
        <translation>Rien à prendre&#xa0;: aucune ligne que contient %1 ne diffère.</translation>
    </message>
    <message>
        <source>No chosen row differs from %1.</source>
        <translation>Aucune ligne choisie ne diffère de %1.</translation>
    </message>
    <message>
        <source>%1 holds %2 for %3, but this save takes values from %4 to %5. Nothing was taken.</source>
        <translation>%1 contient %2 pour %3, mais cette sauvegarde ne prend que des valeurs de %4 à %5. Rien n’a été pris.</translation>
    </message>
    <message>
        <source>%1 values taken from %2</source>
        <translation>%1 valeurs prises de %2</translation>
    </message>
    <message>
        <source>1 value taken from %1.</source>
        <translation>1 valeur prise de %1.</translation>
    </message>
    <message>
        <source>%1 values taken from %2.</source>
        <translation>%1 valeurs prises de %2.</translation>
    </message>
    <message>
        <source>before %1</source>
        <translation>avant le %1</translation>
    </message>
</context>
<context>
    <name>kelvar::CompareDialog</name>
    <message>
        <source>Compare With</source>
        <translation>Comparer avec</translation>
    </message>
    <message>
        <source>Another &amp;slot of this folder:</source>
        <translation>Un autre &amp;emplacement de ce dossier&#xa0;:</translation>
    </message>
    <message>
        <source>A slot of another &amp;game folder:</source>
        <translation>Un emplacement d’un autre dossier de &amp;jeu&#xa0;:</translation>
    </message>
    <message>
        <source>A &amp;backup of this slot:</source>
        <translation>Une &amp;copie de secours de cet emplacement&#xa0;:</translation>
    </message>
    <message>
        <source>A save &amp;file:</source>
        <translation>Un &amp;fichier de sauvegarde&#xa0;:</translation>
    </message>
    <message>
        <source>A SAVEVARS.DAT, or a folder of a modern save</source>
        <translation>Un SAVEVARS.DAT, ou le dossier d’une sauvegarde moderne</translation>
    </message>
    <message>
        <source>B&amp;rowse...</source>
        <translation>Pa&amp;rcourir...</translation>
    </message>
    <message>
        <source>&amp;Compare</source>
        <translation>C&amp;omparer</translation>
    </message>
</context>
<context>
    <name>kelvar::EditHistory</name>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Annuler %1</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>Ré&amp;tablir %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Ré&amp;tablir</translation>
    </message>
</context>
<context>
    <name>kelvar::FactionPage</name>
    <message>
        <source>Reputation:</source>
        <translation>Réputation&#xa0;:</translation>
    </message>
    <message>
        <source>Allies:</source>
        <translation>Alliés&#xa0;:</translation>
    </message>
    <message>
        <source>Enemies:</source>
        <translation>Ennemis&#xa0;:</translation>
    </message>
    <message>
        <source>  Face:</source>
        <translation>  Portrait&#xa0;:</translation>
    </message>
    <message>
        <source>Allies</source>
        <translation>Alliés</translation>
    </message>
    <message>
        <source>Enemies</source>
        <translation>Ennemis</translation>
    </message>
    <message>
        <source>Factions</source>
        <translation>Factions</translation>
    </message>
    <message>
        <source>Face</source>
        <translation>Portrait</translation>
    </message>
</context>
<context>
    <name>kelvar::FindField</name>
    <message>
        <source>Find a name</source>
        <translation>Chercher un nom</translation>
    </message>
    <message>
        <source>Find rows by their name, or by a column:
type:temple (contains), region=Daggerfall (is),
rep&lt;0, rep&gt;=30, power&gt;100 (compares a number).
Terms together must all hold. Ctrl+A then chooses
every row found, and a value typed goes to each.</source>
        <translation>Chercher des lignes par leur nom, ou par une colonne&#xa0;:
type:temple (contient), région=Daggerfall (est),
rép&lt;0, rép&gt;=30, puissance&gt;100 (compare un nombre).
Les termes ensemble doivent tous être vrais. Ctrl+A choisit
ensuite toutes les lignes trouvées, et une valeur tapée va à chacune.</translation>
    </message>
</context>
<context>
    <name>kelvar::GameFollow</name>
    <message>
        <source>The game saved %1 at %2</source>
        <translation>Le jeu a enregistré %1 à %2</translation>
    </message>
    <message>
        <source>%1; shown again</source>
        <translation>%1&#xa0;; affichée à nouveau</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>%1; shown again with your edits on top</source>
        <translation>%1&#xa0;; affichée à nouveau avec vos modifications par-dessus</translation>
    </message>
    <message>
        <source>%1, but its files cannot be read whole yet; your edits are kept as they were</source>
        <translation>%1, mais ses fichiers ne peuvent pas encore être lus en entier&#xa0;; vos modifications sont gardées telles quelles</translation>
    </message>
    <message>
        <source>%1, but it no longer has %2; your edits are kept as they were</source>
        <translation>%1, mais la sauvegarde n’a plus %2&#xa0;; vos modifications sont gardées telles quelles</translation>
    </message>
    <message>
        <source>%1 is no longer in the game&apos;s folder; your edits are still shown</source>
        <translation>%1 n&apos;est plus dans le dossier du jeu&#xa0;; vos modifications restent affichées</translation>
    </message>
    <message>
        <source>%1 is no longer in the game&apos;s folder</source>
        <translation>%1 n&apos;est plus dans le dossier du jeu</translation>
    </message>
</context>
<context>
    <name>kelvar::GuildPage</name>
    <message>
        <source>Rank:</source>
        <translation>Rang&#xa0;:</translation>
    </message>
    <message>
        <source>Guilds</source>
        <translation>Guildes</translation>
    </message>
    <message>
        <source>The guild memberships cannot be read: %1</source>
        <translation>Les appartenances aux guildes ne peuvent pas être lues&#xa0;: %1</translation>
    </message>
    <message>
        <source>The player is a member of no guild in this slot.</source>
        <translation>Dans cette sauvegarde, le joueur n’est membre d’aucune guilde.</translation>
    </message>
    <message>
        <source>The reputation, %1, is below the %2 this rank needs: the guild demotes at the next visit.</source>
        <translation>La réputation, %1, est sous les %2 que ce rang demande&#xa0;: la guilde rétrograde à la prochaine visite.</translation>
    </message>
    <message>
        <source>Raise to %1</source>
        <translation>Porter à %1</translation>
    </message>
</context>
<context>
    <name>kelvar::GuildTableModel</name>
    <message>
        <source>%1 (kept aside)</source>
        <translation>%1 (mise de côté)</translation>
    </message>
    <message>
        <source>Guild</source>
        <translation>Guilde</translation>
    </message>
    <message>
        <source>Rank</source>
        <translation>Rang</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Since</source>
        <translation>Depuis</translation>
    </message>
    <message>
        <source>Reputation</source>
        <translation>Réputation</translation>
    </message>
    <message>
        <source>Needs</source>
        <translation>Demande</translation>
    </message>
</context>
<context>
    <name>kelvar::HistoryDialog</name>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Kelvar has not saved &quot;%1&quot; yet.</source>
        <translation>Kelvar n’a encore jamais enregistré «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>The saves Kelvar made of &quot;%1&quot;, newest first, with the values each changed.</source>
        <translation>Les enregistrements que Kelvar a faits de «&#xa0;%1&#xa0;», du plus récent au plus ancien, avec les valeurs que chacun a changées.</translation>
    </message>
    <message>
        <source>Saves</source>
        <translation>Enregistrements</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Enregistré</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Après</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>1 value</source>
        <translation>1 valeur</translation>
    </message>
    <message>
        <source>%1 values</source>
        <translation>%1 valeurs</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Région</translation>
    </message>
    <message>
        <source>Faction</source>
        <translation>Faction</translation>
    </message>
    <message>
        <source>&amp;Compare with the Backup Before</source>
        <translation>&amp;Comparer avec la copie de secours d’avant</translation>
    </message>
    <message>
        <source>&amp;Restore the Backup Before</source>
        <translation>&amp;Restaurer la copie de secours d’avant</translation>
    </message>
    <message>
        <source>Punishment</source>
        <translation>Punition</translation>
    </message>
    <message>
        <source>Crime</source>
        <translation>Crime</translation>
    </message>
    <message>
        <source>Guild</source>
        <translation>Guilde</translation>
    </message>
</context>
<context>
    <name>kelvar::LegalRecordControls</name>
    <message>
        <source>Punishment:</source>
        <translation>Punition&#xa0;:</translation>
    </message>
    <message>
        <source>Crime:</source>
        <translation>Crime&#xa0;:</translation>
    </message>
    <message>
        <source>Punishment</source>
        <translation>Punition</translation>
    </message>
    <message>
        <source>Pending crime</source>
        <translation>Crime en cours</translation>
    </message>
</context>
<context>
    <name>kelvar::ListView</name>
    <message>
        <source>No name contains “%1”.</source>
        <translation>Aucun nom ne contient «&#xa0;%1&#xa0;».</translation>
    </message>
</context>
<context>
    <name>kelvar::MainMenus</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Restore Backup...</source>
        <translation>&amp;Restaurer une copie de secours...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Edition</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Configuration</source>
        <translation>&amp;Configuration</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Help &amp;Topics</source>
        <translation>Rubriques d’&amp;aide</translation>
    </message>
    <message>
        <source>&amp;Readme</source>
        <translation>&amp;Readme</translation>
    </message>
    <message>
        <source>&amp;Lisezmoi</source>
        <translation>&amp;Lisezmoi</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Save changes in file &quot;Savevars.dat&quot;</source>
        <translation>Enregistrer les modifications dans le fichier «&#xa0;Savevars.dat&#xa0;»</translation>
    </message>
    <message>
        <source>Choose Daggerfall Directory</source>
        <translation>Choisir le dossier de Daggerfall</translation>
    </message>
    <message>
        <source>Read the French readme</source>
        <translation>Lire les informations en français</translation>
    </message>
    <message>
        <source>Read the English readme</source>
        <translation>Lire les informations en anglais</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Ré&amp;tablir</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>Recent &amp;Folders</source>
        <translation>Dossiers ré&amp;cents</translation>
    </message>
    <message>
        <source>&amp;Music</source>
        <translation>&amp;Musique</translation>
    </message>
    <message>
        <source>modern engine</source>
        <translation>moteur moderne</translation>
    </message>
    <message>
        <source>classic</source>
        <translation>classique</translation>
    </message>
    <message>
        <source>&amp;%1 %2 (%3)</source>
        <translation>&amp;%1 %2 (%3)</translation>
    </message>
    <message>
        <source>Readme.txt</source>
        <extracomment>The readme that F1 opens: Readme.txt (English) or Lisezmoi.txt (French).</extracomment>
        <translation>Lisezmoi.txt</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Tout &amp;sélectionner</translation>
    </message>
    <message>
        <source>Revert &amp;to File</source>
        <translation>Revenir au &amp;fichier</translation>
    </message>
    <message>
        <source>&amp;Pending Changes...</source>
        <translation>M&amp;odifications en attente...</translation>
    </message>
    <message>
        <source>C&amp;lear Criminal Record...</source>
        <translation>Effacer le casier &amp;judiciaire...</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Historique...</translation>
    </message>
    <message>
        <source>Compare &amp;With...</source>
        <translation>Comparer a&amp;vec...</translation>
    </message>
    <message>
        <source>St&amp;op Comparing</source>
        <translation>Arrêter &amp;la comparaison</translation>
    </message>
    <message>
        <source>Only Rows That &amp;Differ</source>
        <translation>Seulement les lignes qui &amp;diffèrent</translation>
    </message>
    <message>
        <source>Ta&amp;ke Their Values</source>
        <translation>&amp;Prendre leurs valeurs</translation>
    </message>
    <message>
        <source>Take &amp;Every Differing Value</source>
        <translation>Prendre to&amp;utes les valeurs qui diffèrent</translation>
    </message>
</context>
<context>
    <name>kelvar::MainWindow</name>
    <message>
        <source>Choose Daggerfall&apos;s folder with Edition &gt; Configuration (Ctrl+O), or drop it on this window.</source>
        <translation>Choisissez le dossier de Daggerfall avec Édition &gt; Configuration (Ctrl+O), ou déposez-le sur cette fenêtre.</translation>
    </message>
    <message>
        <source>%1 does not exist. %2</source>
        <translation>%1 n’existe pas. %2</translation>
    </message>
    <message>
        <source>%1 holds no savegame folder (SAVE0 to SAVE5) and no save of Daggerfall Unity. %2</source>
        <translation>%1 ne contient aucun dossier de sauvegarde (SAVE0 à SAVE5) ni aucune sauvegarde de Daggerfall Unity. %2</translation>
    </message>
    <message>
        <source>Regions</source>
        <translation>Régions</translation>
    </message>
    <message>
        <source>Factions</source>
        <translation>Factions</translation>
    </message>
    <message>
        <source>Kelvar has found Daggerfall in %1.<byte value="xd"/>
Is this correct?</source>
        <translation>Kelvar a trouvé Daggerfall dans %1.<byte value="xd"/>
Est-ce correct&#xa0;?</translation>
    </message>
    <message>
        <source>Saved 1 value to %1</source>
        <translation>1 valeur enregistrée dans %1</translation>
    </message>
    <message>
        <source>Saved %1 values to %2</source>
        <translation>%1 valeurs enregistrées dans %2</translation>
    </message>
    <message>
        <source>Nothing to save: %1 holds every value shown</source>
        <translation>Rien à enregistrer&#xa0;: %1 contient déjà toutes les valeurs affichées</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>Non enregistré&#xa0;: %1</translation>
    </message>
    <message>
        <source>Save changes made to %1?</source>
        <translation>Enregistrer les modifications de %1&#xa0;?</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Save slots</source>
        <translation>Emplacements de sauvegarde</translation>
    </message>
    <message>
        <source>%1 may hold part of it; Kelvar has no backup of it.</source>
        <translation>%1 en contient peut-être une partie&#xa0;; Kelvar n&apos;en a pas de copie.</translation>
    </message>
    <message>
        <source>%1 may hold part of it; the backup %2 holds it as it was before.</source>
        <translation>%1 en contient peut-être une partie&#xa0;; la copie %2 le garde tel qu&apos;il était avant.</translation>
    </message>
    <message>
        <source>The last save of this slot did not finish.<byte value="xd"/>
%1<byte value="xd"/>
Restore a backup now?</source>
        <translation>Le dernier enregistrement de cette partie ne s&apos;est pas terminé.<byte value="xd"/>
%1<byte value="xd"/>
Remettre une copie maintenant&#xa0;?</translation>
    </message>
    <message>
        <source>The last save of this slot did not finish.</source>
        <translation>Le dernier enregistrement de cette partie ne s&apos;est pas terminé.</translation>
    </message>
    <message>
        <source>Guilds</source>
        <translation>Guildes</translation>
    </message>
    <message>
        <source>Kelvar cannot tell whether the last save of this slot finished: its note %1 cannot be read%2.</source>
        <translation>Kelvar ne peut pas savoir si le dernier enregistrement de cette partie s&apos;est terminé&#xa0;: sa note %1 ne peut pas être lue%2.</translation>
    </message>
</context>
<context>
    <name>kelvar::PendingChangesDialog</name>
    <message>
        <source>&amp;Revert</source>
        <translation>&amp;Revenir au fichier</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Pending Changes</source>
        <translation>Modifications en attente</translation>
    </message>
    <message>
        <source>Pending changes</source>
        <translation>Modifications en attente</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>In the file</source>
        <translation>Dans le fichier</translation>
    </message>
    <message>
        <source>New value</source>
        <translation>Nouvelle valeur</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Regions</source>
        <translation>Régions</translation>
    </message>
    <message>
        <source>Factions</source>
        <translation>Factions</translation>
    </message>
    <message>
        <source>Guilds</source>
        <translation>Guildes</translation>
    </message>
    <message>
        <source>Pending crime</source>
        <translation>Crime en cours</translation>
    </message>
    <message>
        <source>no punishment</source>
        <translation>aucune punition</translation>
    </message>
    <message>
        <source>%1: punishment</source>
        <translation>%1&#xa0;: punition</translation>
    </message>
</context>
<context>
    <name>kelvar::ProgressDisplay</name>
    <message>
        <source>Reading Region Reputation</source>
        <translation>Lecture de la réputation des régions</translation>
    </message>
    <message>
        <source>Reading Faction Reputation</source>
        <translation>Lecture de la réputation des factions</translation>
    </message>
    <message>
        <source>Saving Reputation</source>
        <translation>Enregistrement de la réputation</translation>
    </message>
</context>
<context>
    <name>kelvar::RegionPage</name>
    <message>
        <source>Reputation:</source>
        <translation>Réputation&#xa0;:</translation>
    </message>
    <message>
        <source>Regions</source>
        <translation>Régions</translation>
    </message>
</context>
<context>
    <name>kelvar::ReloadBar</name>
    <message>
        <source>The game saved the slot</source>
        <translation>Le jeu a enregistré l’emplacement</translation>
    </message>
    <message>
        <source>&amp;Reload, keeping my edits</source>
        <translation>&amp;Recharger en gardant mes modifications</translation>
    </message>
    <message>
        <source>&amp;Dismiss</source>
        <translation>&amp;Ignorer</translation>
    </message>
</context>
<context>
    <name>kelvar::ReputationEditor</name>
    <message>
        <source>Please enter a number between %1 and %2.</source>
        <translation>Veuillez entrer un nombre entre %1 et %2.</translation>
    </message>
    <message>
        <source>The save holds no value for this row that an edit could replace: the game takes it for 0.</source>
        <translation>La sauvegarde ne contient pour cette ligne aucune valeur qu&apos;une modification pourrait remplacer&#xa0;: le jeu la tient pour 0.</translation>
    </message>
</context>
<context>
    <name>kelvar::RestoreBackupDialog</name>
    <message>
        <source>Restore Backup</source>
        <translation>Restaurer une copie de secours</translation>
    </message>
    <message>
        <source>Kelvar has taken no backup of &quot;%1&quot; yet. It takes one before the first save after each load.</source>
        <translation>Kelvar n’a encore fait aucune copie de secours de «&#xa0;%1&#xa0;». Il en fait une avant le premier enregistrement qui suit chaque chargement.</translation>
    </message>
    <message>
        <source>Backups of &quot;%1&quot;, newest first. The one you choose replaces SAVEVARS.DAT; the file there now is backed up first.</source>
        <translation>Copies de secours de «&#xa0;%1&#xa0;», de la plus récente à la plus ancienne. Celle que vous choisissez remplace SAVEVARS.DAT&#xa0;; le fichier qui s’y trouve est d’abord copié à son tour.</translation>
    </message>
    <message>
        <source>Backups</source>
        <translation>Copies de secours</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 octets</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Restaurer</translation>
    </message>
    <message>
        <source>Backups of the files of &quot;%1&quot;, newest first. The one you choose replaces its file; the file there now is backed up first.</source>
        <translation>Copies de secours des fichiers de «&#xa0;%1&#xa0;», les plus récentes d’abord. Celle que vous choisissez remplace son fichier&#xa0;; le fichier actuel est d’abord copié à son tour.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source> The file it replaced is in %1.</source>
        <translation> Le fichier remplacé se trouve dans %1.</translation>
    </message>
    <message>
        <source>The backup of %1 was put back into %2.</source>
        <translation>La sauvegarde de %1 a été remise dans %2.</translation>
    </message>
    <message>
        <source>The backup %1 cannot be read%2. Nothing was changed.</source>
        <translation>La sauvegarde %1 ne peut pas être lue%2. Rien n’a été changé.</translation>
    </message>
    <message>
        <source>%1 is a link to a place outside the game folder; Kelvar writes only files inside it. Nothing was changed.</source>
        <translation>%1 est un lien vers un endroit hors du dossier du jeu&#xa0;; Kelvar n’écrit que les fichiers qui s’y trouvent. Rien n’a été changé.</translation>
    </message>
    <message>
        <source>Kelvar could not back the current %1 up first%2. Nothing was changed.</source>
        <translation>Kelvar n’a pas pu d’abord copier le %1 actuel%2. Rien n’a été changé.</translation>
    </message>
    <message>
        <source>%1 cannot be opened for writing%2. Nothing was changed.</source>
        <translation>%1 ne peut pas être ouvert en écriture%2. Rien n’a été changé.</translation>
    </message>
    <message>
        <source>Putting the backup back into %1 failed%2: the file may hold part of it.</source>
        <translation>La remise de la sauvegarde dans %1 a échoué%2&#xa0;: le fichier peut en contenir une partie.</translation>
    </message>
</context>
<context>
    <name>kelvar::ReviewCommands</name>
    <message>
        <source>Edited: %1</source>
        <translation>Modifiées&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>kelvar::SetToMenu</name>
    <message>
        <source>Set to</source>
        <translation>Mettre à</translation>
    </message>
</context>
<context>
    <name>kelvar::SlotSession</name>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 regions: %2</source>
        <translation>%1 régions&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 factions: %2</source>
        <translation>%1 factions&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 regions back to the file&apos;s values</source>
        <translation>%1 régions remises aux valeurs du fichier</translation>
    </message>
    <message>
        <source>%1 factions back to the file&apos;s values</source>
        <translation>%1 factions remises aux valeurs du fichier</translation>
    </message>
    <message>
        <source>%1: rank %2</source>
        <translation>%1&#xa0;: rang %2</translation>
    </message>
    <message>
        <source>no punishment</source>
        <translation>aucune punition</translation>
    </message>
    <message>
        <source>Pending crime: %1</source>
        <translation>Crime en cours&#xa0;: %1</translation>
    </message>
    <message>
        <source>Criminal record cleared</source>
        <translation>Casier judiciaire effacé</translation>
    </message>
</context>
<context>
    <name>kelvar::SlotStrip</name>
    <message>
        <source>No game folder chosen yet. Choose Daggerfall&apos;s folder with Edition &gt; Configuration (Ctrl+O), or drop it on this window.</source>
        <translation>Aucun dossier de jeu choisi. Choisissez le dossier de Daggerfall avec Édition &gt; Configuration (Ctrl+O), ou déposez-le sur cette fenêtre.</translation>
    </message>
    <message>
        <source>No SAVEVARS.DAT in %1</source>
        <translation>Pas de SAVEVARS.DAT dans %1</translation>
    </message>
    <message>
        <source>%1 could not be loaded whole: %2</source>
        <translation>%1 n’a pas pu être chargé en entier&#xa0;: %2</translation>
    </message>
    <message>
        <source>Loaded %1, which cannot be saved: %2</source>
        <translation>%1 chargé, mais impossible à enregistrer&#xa0;: %2</translation>
    </message>
    <message>
        <source>Loaded %1: %2 regions, %3 factions</source>
        <translation>%1 chargé&#xa0;: %2 régions, %3 factions</translation>
    </message>
    <message>
        <source>Loaded %1: %2 regions, no factions: %3</source>
        <translation>%1 chargé&#xa0;: %2 régions, aucune faction&#xa0;: %3</translation>
    </message>
    <message>
        <source>there is no %1 in %2, and the game gives such a save its default factions.</source>
        <translation>%2 ne contient pas de %1, et le jeu donne à une telle sauvegarde ses factions par défaut.</translation>
    </message>
    <message>
        <source>%1 in %2 is empty, and the game gives such a save its default factions.</source>
        <translation>%1 est vide dans %2, et le jeu donne à une telle sauvegarde ses factions par défaut.</translation>
    </message>
    <message>
        <source>(The game on Linux does not list this save: its folder is not spelt SAVE%1.)</source>
        <translation>(Le jeu sous Linux ne liste pas cette sauvegarde&#xa0;: son dossier ne s&apos;écrit pas SAVE%1.)</translation>
    </message>
    <message>
        <source>(The game on Linux does not list this save: its file is not spelt SaveInfo.txt.)</source>
        <translation>(Le jeu sous Linux ne liste pas cette sauvegarde&#xa0;: son fichier ne s&apos;écrit pas SaveInfo.txt.)</translation>
    </message>
    <message>
        <source>(The game on Linux does not list this save: its SaveInfo.txt is empty or cannot be read.)</source>
        <translation>(Le jeu sous Linux ne liste pas cette sauvegarde&#xa0;: son SaveInfo.txt est vide ou illisible.)</translation>
    </message>
    <message>
        <source>%1 in %2 cannot be read, and the game gives such a save its default factions.</source>
        <translation>%1 ne peut pas être lu dans %2, et le jeu donne à une telle sauvegarde ses factions par défaut.</translation>
    </message>
    <message>
        <source>No save SAVE%1 in %2</source>
        <translation>Pas de sauvegarde SAVE%1 dans %2</translation>
    </message>
</context>
<context>
    <name>kelvar::ui::ReadmeWindow</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
</TS>
