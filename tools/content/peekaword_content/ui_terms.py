"""Interface terms of the game, written by us, one row per term: (en, de, fr, es).

Named parameters are {NAME}; a positional {0} marks a term used as a format.
Counts use ICU plural syntax, "{VALUE, plural, one {# level} other {# levels}}",
with every plural category the language has for the numbers shown.
German strings stay short: buttons are about 400 px wide at design size.
"""

UI_TERMS = {
    # Shared buttons and words.
    "common/ok": ("OK", "OK", "OK", "Vale"),
    "common/next": ("Next", "Weiter", "Suivant", "Siguiente"),
    "common/levelnumberformat": ("Level {VALUE}", "Level {VALUE}", "Niveau {VALUE}", "Nivel {VALUE}"),
    "common/play": ("Play", "Spielen", "Jouer", "Jugar"),
    "common/close": ("Close", "Schließen", "Fermer", "Cerrar"),
    "common/cannotsave": (
        "Your progress cannot be saved right now. Keep playing, we will try again.",
        "Dein Fortschritt kann gerade nicht gespeichert werden. Spiel ruhig weiter, wir versuchen es erneut.",
        "Ta progression ne peut pas être enregistrée pour l'instant. Continue à jouer, nous réessaierons.",
        "Ahora no se puede guardar tu progreso. Sigue jugando, lo intentaremos de nuevo."),
    "common/back": ("Back", "Zurück", "Retour", "Atrás"),
    "common/later": ("Later", "Später", "Plus tard", "Más tarde"),
    "common/continue": ("Continue", "Weiter", "Continuer", "Continuar"),
    "common/collect": ("Collect", "Einsammeln", "Récupérer", "Recoger"),
    "common/free": ("Free", "Gratis", "Gratuit", "Gratis"),
    "common/loading": ("Loading…", "Lädt …", "Chargement…", "Cargando…"),
    "common/coins": ("Coins", "Münzen", "Pièces", "Monedas"),
    "common/level": ("Level", "Level", "Niveau", "Nivel"),
    "common/ready": ("Ready!", "Bereit!", "Prêt !", "¡Listo!"),
    "common/reachlevel": ("Reach level {VALUE}", "Ab Level {VALUE}", "Dès le niveau {VALUE}", "Desde el nivel {VALUE}"),
    "common/yes": ("Yes", "Ja", "Oui", "Sí"),
    "common/no": ("No", "Nein", "Non", "No"),

    # Main menu.
    "mainmenu/albums": ("Albums", "Alben", "Albums", "Álbumes"),
    "mainmenu/recentlyplayed": ("Recently played", "Zuletzt gespielt", "Joués récemment", "Jugados hace poco"),
    "mainmenu/dailypuzzle": ("Daily puzzle", "Tagesrätsel", "Défi du jour", "Reto diario"),
    "mainmenu/fortunewheel": ("Lucky wheel", "Glücksrad", "Roue de la chance", "Ruleta de premios"),
    "mainmenu/dailypuzzleready": ("Play today's puzzle", "Heute spielen", "Jouer aujourd'hui", "Jugar hoy"),
    "mainmenu/fortunewheelready": ("Spin now!", "Jetzt drehen!", "Tourner !", "¡Gira ya!"),
    "mainmenu/dailypuzzlereachlevel": ("Reach level {VALUE}", "Ab Level {VALUE}", "Dès le niveau {VALUE}", "Desde el nivel {VALUE}"),
    "mainmenu/fortunewheelreachlevel": ("Reach level {VALUE}", "Ab Level {VALUE}", "Dès le niveau {VALUE}", "Desde el nivel {VALUE}"),
    "mainmenu/dailypuzzlenotavailable": (
        "You solved today's puzzle. A new one comes at midnight!",
        "Heute schon gelöst. Um Mitternacht gibt es ein neues Rätsel!",
        "Défi du jour terminé. Un nouveau arrive à minuit !",
        "Ya resolviste el reto de hoy. ¡Habrá uno nuevo a medianoche!"),
    "mainmenu/settings": ("Settings", "Optionen", "Réglages", "Ajustes"),
    "mainmenu/shop": ("Shop", "Shop", "Boutique", "Tienda"),

    # Album screen and album cards.
    "levelcompleted/ratelevel": (
        "Did you like this picture?",
        "Hat dir dieses Bild gefallen?",
        "Tu as aimé cette image ?",
        "¿Te ha gustado esta imagen?"),
    "album/unlockconfirm": (
        "Unlock {ALBUM} for {VALUE, plural, one {# coin} other {# coins}}?",
        "{ALBUM} für {VALUE, plural, one {# Münze} other {# Münzen}} freischalten?",
        "Débloquer {ALBUM} pour {VALUE, plural, one {# pièce} other {# pièces}} ?",
        "¿Desbloquear {ALBUM} por {VALUE, plural, one {# moneda} other {# monedas}}?"),
    "album/unlocked": (
        "Album unlocked!",
        "Album freigeschaltet!",
        "Album débloqué !",
        "¡Álbum desbloqueado!"),
    "album/levelscount": (
        "{VALUE, plural, one {# level} other {# levels}}",
        "{VALUE, plural, one {# Level} other {# Level}}",
        "{VALUE, plural, one {# niveau} other {# niveaux}}",
        "{VALUE, plural, one {# nivel} other {# niveles}}"),
    "album/nextlevel": ("Level {VALUE}", "Level {VALUE}", "Niveau {VALUE}", "Nivel {VALUE}"),
    "album/play": ("Play", "Spielen", "Jouer", "Jugar"),
    "album/unlock": ("Unlock", "Freischalten", "Débloquer", "Desbloquear"),
    "album/completed": ("Album completed!", "Album geschafft!", "Album terminé !", "¡Álbum completado!"),
    "album/taptounlock": ("Tap to unlock", "Tippen zum Öffnen", "Touche pour ouvrir", "Toca para abrir"),
    "album/locked": ("Locked", "Gesperrt", "Verrouillé", "Bloqueado"),
    "album/progress": ("{VALUE}%", "{VALUE} %", "{VALUE} %", "{VALUE} %"),

    # Game screen.
    "game/refill": ("Refill", "Auffüllen", "Recharger", "Recargar"),
    "game/watchvideo": ("Free coins", "Gratis-Münzen", "Pièces gratuites", "Monedas gratis"),
    "game/dailypuzzle": ("Daily puzzle", "Tagesrätsel", "Défi du jour", "Reto diario"),
    "game/outofscratches": (
        "Out of scratches! Refill to see more.",
        "Nichts mehr zu rubbeln! Auffüllen?",
        "Plus de grattage ! Recharge pour voir plus.",
        "¡Sin rasca! Recarga para ver más."),
    "game/idlehint": (
        "Stuck? Try a hint!",
        "Hängst du fest? Nimm einen Tipp!",
        "Bloqué ? Essaie un indice !",
        "¿Atascado? ¡Usa una pista!"),

    # Hints.
    "hints/revealletter": ("Letter", "Buchstabe", "Lettre", "Letra"),
    "hints/removeletter": ("Remove", "Entfernen", "Retirer", "Quitar"),
    "hints/revealword": ("Word", "Wort", "Mot", "Palabra"),
    "hints/shuffle": ("Shuffle", "Mischen", "Mélanger", "Mezclar"),

    # Praise shown when a word is solved.
    "praise/great": ("Great!", "Super!", "Génial !", "¡Genial!"),
    "praise/awesome": ("Awesome!", "Klasse!", "Bravo !", "¡Increíble!"),
    "praise/excellent": ("Excellent!", "Exzellent!", "Excellent !", "¡Excelente!"),
    "praise/welldone": ("Well done!", "Gut gemacht!", "Bien joué !", "¡Bien hecho!"),
    "praise/amazing": ("Amazing!", "Wahnsinn!", "Incroyable !", "¡Asombroso!"),
    "praise/perfect": ("Perfect!", "Perfekt!", "Parfait !", "¡Perfecto!"),
    "praise/brilliant": ("Brilliant!", "Brillant!", "Brillant !", "¡Brillante!"),
    "praise/nice": ("Nice!", "Schön!", "Joli !", "¡Muy bien!"),

    # Badges on album cards and shop offers.
    "badges/new": ("New", "Neu", "Nouveau", "Nuevo"),
    "badges/popular": ("Popular", "Beliebt", "Populaire", "Popular"),
    "badges/hot": ("Hot", "Top", "Tendance", "Top"),
    "badges/bestvalue": ("Best value", "Bester Preis", "Meilleure offre", "Mejor oferta"),
    "badges/sale": ("Sale", "Angebot", "Promo", "Oferta"),
    "badges/limited": ("Limited", "Limitiert", "Limité", "Limitado"),

    # Level completed screen.
    "levelcompleted/level-completed": ("Level completed!", "Level geschafft!", "Niveau réussi !", "¡Nivel superado!"),
    "levelcompleted/album-completed": ("Album completed!", "Album geschafft!", "Album terminé !", "¡Álbum completado!"),
    "levelcompleted/dailypuzzle-completed": ("Puzzle solved!", "Rätsel gelöst!", "Défi réussi !", "¡Reto resuelto!"),
    "levelcompleted/earned": ("You earned", "Verdient", "Tu as gagné", "Has ganado"),
    "levelcompleted/gift": ("Level gift", "Levelgeschenk", "Cadeau de niveau", "Regalo de nivel"),
    "levelcompleted/giftprogress": ("{0}/{1}", "{0}/{1}", "{0}/{1}", "{0}/{1}"),

    # Tutorial lesson and tips.
    "tutorial/scratchtoreveal": (
        "Rub the picture to reveal it!",
        "Rubbel das Bild frei!",
        "Gratte l'image pour la découvrir !",
        "¡Rasca la imagen para descubrirla!"),
    "tutorial/scratchmore": (
        "Keep scratching!",
        "Weiter rubbeln!",
        "Continue à gratter !",
        "¡Sigue rascando!"),
    "tutorial/taptheletter": (
        "Tap a letter to place it",
        "Tippe auf einen Buchstaben",
        "Touche une lettre pour la placer",
        "Toca una letra para colocarla"),
    "tutorial/taptoremove": (
        "Tap a placed letter to take it back",
        "Tippe ihn an, um ihn zu entfernen",
        "Touche une lettre posée pour la retirer",
        "Toca una letra colocada para quitarla"),
    "tutorial/trytotype": (
        "Now spell the word!",
        "Jetzt das Wort schreiben!",
        "Écris maintenant le mot !",
        "¡Ahora escribe la palabra!"),
    "tutorial/wrongword": (
        "Not quite! Tap a letter to change it",
        "Fast! Tippe einen Buchstaben an",
        "Presque ! Touche une lettre pour la changer",
        "¡Casi! Toca una letra para cambiarla"),
    "tutorial/tapontheword": (
        "Tap a word to choose it",
        "Tippe auf ein Wort, um es zu wählen",
        "Touche un mot pour le choisir",
        "Toca una palabra para elegirla"),
    "tutorial/refilltip": (
        "Out of scratches? Refill the gauge for a few coins!",
        "Leer gerubbelt? Für ein paar Münzen auffüllen!",
        "Plus de grattage ? Recharge pour quelques pièces !",
        "¿Sin rasca? ¡Recarga por unas monedas!"),
    "tutorial/revealletterhint": (
        "Stuck? This reveals one letter of the word.",
        "Knifflig? Das zeigt einen Buchstaben.",
        "Bloqué ? Ceci révèle une lettre du mot.",
        "¿Atascado? Esto revela una letra."),
    "tutorial/removeletterhint": (
        "This takes away a letter the word doesn't need.",
        "Das entfernt einen falschen Buchstaben.",
        "Ceci retire une lettre inutile.",
        "Esto quita una letra que sobra."),
    "tutorial/revealwordhint": (
        "Really stuck? This solves the whole word.",
        "Ganz ratlos? Das löst das ganze Wort.",
        "Vraiment bloqué ? Ceci donne le mot entier.",
        "¿Muy atascado? Esto resuelve la palabra."),
    "tutorial/shufflehint": (
        "Shuffle the letters for a fresh look. It's free!",
        "Buchstaben mischen – kostenlos!",
        "Mélange les lettres. C'est gratuit !",
        "Mezcla las letras. ¡Es gratis!"),
    "tutorial/albumstitle": ("Albums", "Alben", "Albums", "Álbumes"),
    "tutorial/albumsdescription": (
        "Every album is a theme full of pictures. Finish levels to earn coins and unlock new albums!",
        "Jedes Album hat ein Thema. Löse Level, sammle Münzen und schalte neue Alben frei!",
        "Chaque album a son thème. Réussis des niveaux, gagne des pièces et débloque de nouveaux albums !",
        "Cada álbum tiene su tema. ¡Supera niveles, gana monedas y desbloquea nuevos álbumes!"),

    # Stars explanation at the end of the lesson.
    "starsexplanation/title": ("Stars", "Sterne", "Étoiles", "Estrellas"),
    "starsexplanation/text": (
        "The less you scratch, the more stars you keep. Each star pays coins!",
        "Je weniger du rubbelst, desto mehr Sterne bleiben. Jeder Stern bringt Münzen!",
        "Moins tu grattes, plus tu gardes d'étoiles. Chaque étoile rapporte des pièces !",
        "Cuanto menos rasques, más estrellas guardas. ¡Cada estrella da monedas!"),

    # Daily puzzle dialogs.
    "dailypuzzle/title": ("Daily puzzle", "Tagesrätsel", "Défi du jour", "Reto diario"),
    "dailypuzzle/tip": (
        "Today's puzzle has more than one word. Tap a word to switch to it.",
        "Das Tagesrätsel hat mehrere Wörter. Tippe ein Wort an, um es zu wählen.",
        "Le défi du jour a plusieurs mots. Touche un mot pour passer à lui.",
        "El reto de hoy tiene varias palabras. Toca una para elegirla."),
    "dailypuzzle/finish": (
        "Well done! Come back tomorrow for a new puzzle.",
        "Super! Morgen gibt es ein neues Rätsel.",
        "Bravo ! Reviens demain pour un nouveau défi.",
        "¡Bien hecho! Vuelve mañana para un nuevo reto."),
    "dailypuzzle/unlockedtitle": ("New: daily puzzle!", "Neu: Tagesrätsel!", "Nouveau : défi du jour !", "¡Nuevo: reto diario!"),
    "dailypuzzle/unlocked": (
        "A fresh puzzle every day, with more coins per star.",
        "Jeden Tag ein neues Rätsel – mit mehr Münzen pro Stern.",
        "Un nouveau défi chaque jour, avec plus de pièces par étoile.",
        "Un reto nuevo cada día, con más monedas por estrella."),
    "dailypuzzle/nextpuzzle": ("Next puzzle in", "Nächstes in", "Prochain dans", "Siguiente en"),

    # Fortune wheel.
    "fortunewheel/title": ("Lucky wheel", "Glücksrad", "Roue de la chance", "Ruleta de premios"),
    "fortunewheel/spin": ("Spin", "Drehen", "Tourner", "Girar"),
    "fortunewheel/nextspin": ("Next spin in", "Nächste Runde in", "Prochain tour dans", "Siguiente giro en"),

    # Collect reward dialog and reward lines.
    "collectreward/title": ("You got", "Gewonnen", "Tu as gagné", "Has ganado"),
    "rewardjokes/coins": (
        "Shiny! Don't spend it all at once.",
        "Glänzend! Nicht alles auf einmal ausgeben.",
        "Ça brille ! Ne dépense pas tout d'un coup.",
        "¡Qué brillo! No lo gastes todo de golpe."),
    "rewardjokes/revealletterhints": (
        "One letter at a time, like a true detective.",
        "Buchstabe für Buchstabe, wie ein Detektiv.",
        "Lettre par lettre, comme un vrai détective.",
        "Letra a letra, como un buen detective."),
    "rewardjokes/removeletterhints": (
        "Out with the extras, in with the answer!",
        "Weg mit dem Überflüssigen!",
        "Dehors, les lettres en trop !",
        "¡Fuera las letras que sobran!"),
    "rewardjokes/revealwordhints": (
        "The whole word? That's almost cheating!",
        "Das ganze Wort? Fast geschummelt!",
        "Le mot entier ? C'est presque tricher !",
        "¿La palabra entera? ¡Eso es casi trampa!"),

    # Shop.
    "shop/title": ("Shop", "Shop", "Boutique", "Tienda"),
    "shop/watchvideo": ("Watch a video", "Video ansehen", "Regarder une vidéo", "Ver un vídeo"),
    "shop/videoreward": ("+{VALUE}", "+{VALUE}", "+{VALUE}", "+{VALUE}"),
    "shop/videonotavailable": (
        "No video right now. Try again soon!",
        "Gerade kein Video. Bald wieder!",
        "Pas de vidéo pour l'instant. Réessaie bientôt !",
        "Ahora no hay vídeos. ¡Prueba luego!"),
    "shop/buy": ("Buy", "Kaufen", "Acheter", "Comprar"),
    "shop/notenoughcoins": (
        "Not enough coins. Solve levels or watch a video to earn more!",
        "Zu wenig Münzen. Löse Level oder sieh ein Video!",
        "Pas assez de pièces. Réussis des niveaux ou regarde une vidéo !",
        "No tienes monedas suficientes. ¡Supera niveles o mira un vídeo!"),
    "shop/thanksforpurchase": (
        "Thank you! Enjoy your goodies.",
        "Danke! Viel Spaß damit.",
        "Merci ! Profite bien.",
        "¡Gracias! Que lo disfrutes."),
    "shop/offer-letters": ("Letter pack", "Buchstaben-Paket", "Pack de lettres", "Pack de letras"),
    "shop/offer-erasers": ("Eraser pack", "Radierer-Paket", "Pack de gommes", "Pack de gomas"),
    "shop/offer-starter": ("Starter pack", "Startpaket", "Pack de départ", "Pack de inicio"),
    "shop/offer-helper": ("Helper bundle", "Helferpaket", "Pack d'aide", "Pack de ayuda"),
    "shop/offer-mega": ("Mega bundle", "Megapaket", "Méga pack", "Megapack"),
    "shop/revealletterhints": (
        "{VALUE, plural, one {# letter hint} other {# letter hints}}",
        "{VALUE, plural, one {# Buchstabe} other {# Buchstaben}}",
        "{VALUE, plural, one {# indice lettre} other {# indices lettre}}",
        "{VALUE, plural, one {# pista de letra} other {# pistas de letra}}"),
    "shop/removeletterhints": (
        "{VALUE, plural, one {# eraser} other {# erasers}}",
        "{VALUE, plural, one {# Radierer} other {# Radierer}}",
        "{VALUE, plural, one {# gomme} other {# gommes}}",
        "{VALUE, plural, one {# goma} other {# gomas}}"),

    # Settings dialog.
    "settings/title": ("Settings", "Optionen", "Réglages", "Ajustes"),
    "settings/sound": ("Sound", "Ton", "Son", "Sonido"),
    "settings/music": ("Music", "Musik", "Musique", "Música"),
    "settings/vibration-on": ("Vibration on", "Vibration an", "Vibreur activé", "Vibración sí"),
    "settings/vibration-off": ("Vibration off", "Vibration aus", "Vibreur coupé", "Vibración no"),
    "settings/notifications-on": ("Notifications on", "Mitteilungen an", "Notifications oui", "Avisos sí"),
    "settings/notifications-off": ("Notifications off", "Mitteilungen aus", "Notifications non", "Avisos no"),
    "settings/privacypolicy": ("Privacy policy", "Datenschutz", "Confidentialité", "Privacidad"),
    "settings/version": ("Version {VALUE}", "Version {VALUE}", "Version {VALUE}", "Versión {VALUE}"),
    "settings/language": ("Language", "Sprache", "Langue", "Idioma"),

    # Terms of use prompt.
    "legal/title": ("Welcome!", "Willkommen!", "Bienvenue !", "¡Bienvenido!"),
    "legal/text": (
        "Before you play, please read and accept our terms of use and privacy policy.",
        "Bitte lies und akzeptiere vor dem Spielen unsere Nutzungsbedingungen und den Datenschutz.",
        "Avant de jouer, lis et accepte nos conditions d'utilisation et notre politique de confidentialité.",
        "Antes de jugar, lee y acepta nuestras condiciones de uso y la política de privacidad."),
    "legal/accept": ("Accept", "Akzeptieren", "Accepter", "Aceptar"),
    "legal/privacypolicy": ("Privacy policy", "Datenschutz", "Confidentialité", "Privacidad"),
    "legal/termsofuse": ("Terms of use", "Nutzungsbedingungen", "Conditions d'utilisation", "Condiciones de uso"),
    "legal/privacyandterms": ("Privacy & terms", "Datenschutz & AGB", "Confidentialité et conditions", "Privacidad y condiciones"),

    # Rating prompt.
    "rate/title": ("Enjoying Peekaword?", "Gefällt dir Peekaword?", "Tu aimes Peekaword ?", "¿Te gusta Peekaword?"),
    "rate/text": (
        "Tap a star to rate the game.",
        "Tippe auf einen Stern zum Bewerten.",
        "Touche une étoile pour noter le jeu.",
        "Toca una estrella para valorar el juego."),
    "rate/rate": ("Rate", "Bewerten", "Noter", "Valorar"),
    "rate/later": ("Not now", "Nicht jetzt", "Pas maintenant", "Ahora no"),
    "rate/thanks": ("Thanks for your rating!", "Danke für deine Bewertung!", "Merci pour ta note !", "¡Gracias por tu valoración!"),

    # Loading screen.
    "loading/text": ("Loading…", "Lädt …", "Chargement…", "Cargando…"),
}
