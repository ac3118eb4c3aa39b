"""Interface terms in Italian, Portuguese (Brazil), Dutch and Polish: (it, pt, nl, pl).

Every term of ui_terms.UI_TERMS has a row here; the build stops on a missing one.
Counts use ICU plural syntax with each language's categories: Polish has one,
few and many (1 poziom, 2 poziomy, 5 poziomów) and other for fractions.
"""

UI_TERMS_MORE = {
    "levelcompleted/ratelevel": (
        "Ti è piaciuta questa immagine?",
        "Você gostou desta imagem?",
        "Vond je dit plaatje leuk?",
        "Podobał ci się ten obrazek?"),
    "album/unlockconfirm": (
        "Sbloccare {ALBUM} per {VALUE, plural, one {# moneta} other {# monete}}?",
        "Desbloquear {ALBUM} por {VALUE, plural, one {# moeda} other {# moedas}}?",
        "{ALBUM} ontgrendelen voor {VALUE, plural, one {# munt} other {# munten}}?",
        "Odblokować {ALBUM} za {VALUE, plural, one {# monetę} few {# monety} many {# monet} other {# monety}}?"),
    "album/unlocked": (
        "Album sbloccato!",
        "Álbum desbloqueado!",
        "Album ontgrendeld!",
        "Album odblokowany!"),
    # Shared buttons and words.
    "common/ok": ("OK", "OK", "OK", "OK"),
    "common/next": ("Avanti", "Próximo", "Volgende", "Dalej"),
    "common/levelnumberformat": ("Livello {VALUE}", "Nível {VALUE}", "Level {VALUE}", "Poziom {VALUE}"),
    "common/play": ("Gioca", "Jogar", "Spelen", "Graj"),
    "common/close": ("Chiudi", "Fechar", "Sluiten", "Zamknij"),
    "common/cannotsave": (
        "Al momento i progressi non si possono salvare. Continua a giocare, riproveremo.",
        "Seu progresso não pode ser salvo agora. Continue jogando, vamos tentar de novo.",
        "Je voortgang kan nu niet worden bewaard. Speel gerust verder, we proberen het opnieuw.",
        "Nie można teraz zapisać postępów. Graj dalej, spróbujemy ponownie."),
    "common/back": ("Indietro", "Voltar", "Terug", "Wstecz"),
    "common/later": ("Più tardi", "Mais tarde", "Later", "Później"),
    "common/continue": ("Continua", "Continuar", "Doorgaan", "Dalej"),
    "common/collect": ("Raccogli", "Coletar", "Ophalen", "Odbierz"),
    "common/free": ("Gratis", "Grátis", "Gratis", "Za darmo"),
    "common/loading": ("Caricamento…", "Carregando…", "Laden…", "Ładowanie…"),
    "common/coins": ("Monete", "Moedas", "Munten", "Monety"),
    "common/level": ("Livello", "Nível", "Level", "Poziom"),
    "common/ready": ("Pronto!", "Pronto!", "Klaar!", "Gotowe!"),
    "common/reachlevel": ("Dal livello {VALUE}", "A partir do nível {VALUE}", "Vanaf level {VALUE}", "Od poziomu {VALUE}"),
    "common/yes": ("Sì", "Sim", "Ja", "Tak"),
    "common/no": ("No", "Não", "Nee", "Nie"),

    # Main menu.
    "mainmenu/albums": ("Album", "Álbuns", "Albums", "Albumy"),
    "mainmenu/recentlyplayed": ("Giocati di recente", "Jogados recentemente", "Laatst gespeeld", "Ostatnio grane"),
    "mainmenu/dailypuzzle": ("Sfida del giorno", "Desafio diário", "Dagpuzzel", "Zagadka dnia"),
    "mainmenu/fortunewheel": ("Ruota della fortuna", "Roda da sorte", "Rad van fortuin", "Koło fortuny"),
    "mainmenu/dailypuzzleready": ("Gioca oggi", "Jogar hoje", "Speel vandaag", "Graj dzisiaj"),
    "mainmenu/fortunewheelready": ("Gira ora!", "Gire agora!", "Draai nu!", "Zakręć teraz!"),
    "mainmenu/dailypuzzlereachlevel": ("Dal livello {VALUE}", "A partir do nível {VALUE}", "Vanaf level {VALUE}", "Od poziomu {VALUE}"),
    "mainmenu/fortunewheelreachlevel": ("Dal livello {VALUE}", "A partir do nível {VALUE}", "Vanaf level {VALUE}", "Od poziomu {VALUE}"),
    "mainmenu/dailypuzzlenotavailable": (
        "Sfida di oggi risolta. Una nuova arriva a mezzanotte!",
        "Desafio de hoje resolvido. Um novo chega à meia-noite!",
        "De puzzel van vandaag is klaar. Om middernacht komt er een nieuwe!",
        "Dzisiejsza zagadka rozwiązana. Nowa będzie o północy!"),
    "mainmenu/settings": ("Impostazioni", "Ajustes", "Instellingen", "Ustawienia"),
    "mainmenu/shop": ("Negozio", "Loja", "Winkel", "Sklep"),

    # Album screen and album cards.
    "album/levelscount": (
        "{VALUE, plural, one {# livello} other {# livelli}}",
        "{VALUE, plural, one {# nível} other {# níveis}}",
        "{VALUE, plural, one {# level} other {# levels}}",
        "{VALUE, plural, one {# poziom} few {# poziomy} many {# poziomów} other {# poziomu}}"),
    "album/nextlevel": ("Livello {VALUE}", "Nível {VALUE}", "Level {VALUE}", "Poziom {VALUE}"),
    "album/play": ("Gioca", "Jogar", "Spelen", "Graj"),
    "album/unlock": ("Sblocca", "Desbloquear", "Ontgrendelen", "Odblokuj"),
    "album/completed": ("Album completato!", "Álbum concluído!", "Album voltooid!", "Album ukończony!"),
    "album/taptounlock": ("Tocca per aprire", "Toque para abrir", "Tik om te openen", "Dotknij, by otworzyć"),
    "album/locked": ("Bloccato", "Bloqueado", "Vergrendeld", "Zablokowany"),
    "album/progress": ("{VALUE}%", "{VALUE}%", "{VALUE}%", "{VALUE}%"),

    # Game screen.
    "game/refill": ("Ricarica", "Recarregar", "Bijvullen", "Doładuj"),
    "game/watchvideo": ("Monete gratis", "Moedas grátis", "Gratis munten", "Darmowe monety"),
    "game/dailypuzzle": ("Sfida del giorno", "Desafio diário", "Dagpuzzel", "Zagadka dnia"),
    "game/outofscratches": (
        "Niente più gratta! Ricarica per vedere di più.",
        "Acabou a raspadinha! Recarregue para ver mais.",
        "Niets meer te krassen! Vul bij om meer te zien.",
        "Koniec zdrapywania! Doładuj, by zobaczyć więcej."),
    "game/idlehint": (
        "Bloccato? Prova un aiuto!",
        "Travou? Use uma dica!",
        "Vast? Probeer een hint!",
        "Utknąłeś? Weź podpowiedź!"),

    # Hints.
    "hints/revealletter": ("Lettera", "Letra", "Letter", "Litera"),
    "hints/removeletter": ("Togli", "Tirar", "Weg", "Usuń"),
    "hints/revealword": ("Parola", "Palavra", "Woord", "Słowo"),
    "hints/shuffle": ("Mescola", "Misturar", "Husselen", "Mieszaj"),

    # Praise shown when a word is solved.
    "praise/great": ("Grande!", "Ótimo!", "Top!", "Super!"),
    "praise/awesome": ("Fantastico!", "Incrível!", "Geweldig!", "Świetnie!"),
    "praise/excellent": ("Eccellente!", "Excelente!", "Uitstekend!", "Doskonale!"),
    "praise/welldone": ("Ben fatto!", "Muito bem!", "Goed gedaan!", "Brawo!"),
    "praise/amazing": ("Stupendo!", "Demais!", "Fantastisch!", "Niesamowite!"),
    "praise/perfect": ("Perfetto!", "Perfeito!", "Perfect!", "Idealnie!"),
    "praise/brilliant": ("Geniale!", "Brilhante!", "Briljant!", "Genialnie!"),
    "praise/nice": ("Bello!", "Boa!", "Mooi!", "Ładnie!"),

    # Badges on album cards and shop offers.
    "badges/new": ("Nuovo", "Novo", "Nieuw", "Nowość"),
    "badges/popular": ("Popolare", "Popular", "Populair", "Popularne"),
    "badges/hot": ("Top", "Em alta", "Hot", "Hit"),
    "badges/bestvalue": ("Più conveniente", "Melhor oferta", "Beste deal", "Najlepsza cena"),
    "badges/sale": ("Offerta", "Oferta", "Aanbieding", "Promocja"),
    "badges/limited": ("Limitato", "Limitado", "Beperkt", "Limitowane"),

    # Level completed screen.
    "levelcompleted/level-completed": ("Livello superato!", "Nível concluído!", "Level gehaald!", "Poziom ukończony!"),
    "levelcompleted/album-completed": ("Album completato!", "Álbum concluído!", "Album voltooid!", "Album ukończony!"),
    "levelcompleted/dailypuzzle-completed": ("Sfida risolta!", "Desafio resolvido!", "Puzzel opgelost!", "Zagadka rozwiązana!"),
    "levelcompleted/earned": ("Hai guadagnato", "Você ganhou", "Verdiend", "Zdobyto"),
    "levelcompleted/gift": ("Regalo di livello", "Presente de nível", "Levelcadeau", "Prezent za poziomy"),
    "levelcompleted/giftprogress": ("{0}/{1}", "{0}/{1}", "{0}/{1}", "{0}/{1}"),

    # Tutorial lesson and tips.
    "tutorial/scratchtoreveal": (
        "Gratta l'immagine per scoprirla!",
        "Raspe a imagem para revelá-la!",
        "Kras de afbeelding vrij!",
        "Zdrap obrazek, by go odkryć!"),
    "tutorial/scratchmore": (
        "Continua a grattare!",
        "Continue raspando!",
        "Blijf krassen!",
        "Zdrapuj dalej!"),
    "tutorial/taptheletter": (
        "Tocca una lettera per metterla",
        "Toque numa letra para colocá-la",
        "Tik op een letter om hem te plaatsen",
        "Dotknij litery, by ją wstawić"),
    "tutorial/taptoremove": (
        "Tocca una lettera messa per toglierla",
        "Toque numa letra colocada para tirá-la",
        "Tik op een geplaatste letter om hem terug te nemen",
        "Dotknij wstawionej litery, by ją cofnąć"),
    "tutorial/trytotype": (
        "Ora scrivi la parola!",
        "Agora escreva a palavra!",
        "Spel nu het woord!",
        "Teraz ułóż słowo!"),
    "tutorial/wrongword": (
        "Quasi! Tocca una lettera per cambiarla",
        "Quase! Toque numa letra para trocá-la",
        "Bijna! Tik op een letter om hem te wisselen",
        "Prawie! Dotknij litery, by ją zmienić"),
    "tutorial/tapontheword": (
        "Tocca una parola per sceglierla",
        "Toque numa palavra para escolhê-la",
        "Tik op een woord om het te kiezen",
        "Dotknij słowa, by je wybrać"),
    "tutorial/refilltip": (
        "Niente più gratta? Ricarica per poche monete!",
        "Acabou a raspadinha? Recarregue por algumas moedas!",
        "Niets meer te krassen? Vul bij voor een paar munten!",
        "Koniec zdrapywania? Doładuj za kilka monet!"),
    "tutorial/revealletterhint": (
        "Bloccato? Questo mostra una lettera.",
        "Travou? Isto revela uma letra.",
        "Vast? Dit toont één letter.",
        "Utknąłeś? To odkrywa jedną literę."),
    "tutorial/removeletterhint": (
        "Questo toglie una lettera che non serve.",
        "Isto tira uma letra que sobra.",
        "Dit haalt een overbodige letter weg.",
        "To usuwa zbędną literę."),
    "tutorial/revealwordhint": (
        "Proprio bloccato? Questo risolve la parola.",
        "Travou de vez? Isto resolve a palavra.",
        "Echt vast? Dit lost het hele woord op.",
        "Całkiem utknąłeś? To rozwiąże słowo."),
    "tutorial/shufflehint": (
        "Mescola le lettere. È gratis!",
        "Misture as letras. É grátis!",
        "Hussel de letters. Het is gratis!",
        "Wymieszaj litery. To nic nie kosztuje!"),
    "tutorial/albumstitle": ("Album", "Álbuns", "Albums", "Albumy"),
    "tutorial/albumsdescription": (
        "Ogni album ha un tema pieno di immagini. Supera livelli, guadagna monete e sblocca nuovi album!",
        "Cada álbum tem um tema cheio de imagens. Conclua níveis, ganhe moedas e desbloqueie novos álbuns!",
        "Elk album heeft een thema vol plaatjes. Haal levels, verdien munten en ontgrendel nieuwe albums!",
        "Każdy album to temat pełen obrazków. Kończ poziomy, zbieraj monety i odblokuj nowe albumy!"),

    # Stars explanation at the end of the lesson.
    "starsexplanation/title": ("Stelle", "Estrelas", "Sterren", "Gwiazdki"),
    "starsexplanation/text": (
        "Meno gratti, più stelle tieni. Ogni stella vale monete!",
        "Quanto menos raspar, mais estrelas você mantém. Cada estrela vale moedas!",
        "Hoe minder je krast, hoe meer sterren je houdt. Elke ster levert munten op!",
        "Im mniej zdrapiesz, tym więcej gwiazdek zostaje. Każda daje monety!"),

    # Daily puzzle dialogs.
    "dailypuzzle/title": ("Sfida del giorno", "Desafio diário", "Dagpuzzel", "Zagadka dnia"),
    "dailypuzzle/tip": (
        "La sfida di oggi ha più parole. Tocca una parola per passarci.",
        "O desafio de hoje tem mais de uma palavra. Toque numa para trocar.",
        "De puzzel van vandaag heeft meer woorden. Tik op een woord om te wisselen.",
        "Dzisiejsza zagadka ma kilka słów. Dotknij słowa, by je wybrać."),
    "dailypuzzle/finish": (
        "Ben fatto! Torna domani per una nuova sfida.",
        "Muito bem! Volte amanhã para um novo desafio.",
        "Goed gedaan! Kom morgen terug voor een nieuwe puzzel.",
        "Brawo! Wróć jutro po nową zagadkę."),
    "dailypuzzle/unlockedtitle": ("Nuovo: sfida del giorno!", "Novo: desafio diário!", "Nieuw: dagpuzzel!", "Nowość: zagadka dnia!"),
    "dailypuzzle/unlocked": (
        "Una nuova sfida ogni giorno, con più monete per stella.",
        "Um novo desafio todo dia, com mais moedas por estrela.",
        "Elke dag een nieuwe puzzel, met meer munten per ster.",
        "Codziennie nowa zagadka, z większą liczbą monet za gwiazdkę."),
    "dailypuzzle/nextpuzzle": ("Prossima tra", "Próximo em", "Volgende over", "Następna za"),

    # Fortune wheel.
    "fortunewheel/title": ("Ruota della fortuna", "Roda da sorte", "Rad van fortuin", "Koło fortuny"),
    "fortunewheel/spin": ("Gira", "Girar", "Draaien", "Zakręć"),
    "fortunewheel/nextspin": ("Prossimo giro tra", "Próximo giro em", "Volgende draai over", "Następny obrót za"),

    # Collect reward dialog and reward lines.
    "collectreward/title": ("Hai vinto", "Você ganhou", "Gewonnen", "Wygrana"),
    "rewardjokes/coins": (
        "Che luccichio! Non spenderle tutte insieme.",
        "Que brilho! Não gaste tudo de uma vez.",
        "Glimmend! Geef het niet in één keer uit.",
        "Błyszczą! Nie wydaj wszystkiego naraz."),
    "rewardjokes/revealletterhints": (
        "Una lettera alla volta, da vero detective.",
        "Uma letra de cada vez, como um detetive.",
        "Letter voor letter, als een echte detective.",
        "Litera po literze, jak prawdziwy detektyw."),
    "rewardjokes/removeletterhints": (
        "Via le lettere di troppo!",
        "Fora as letras que sobram!",
        "Weg met de overbodige letters!",
        "Precz ze zbędnymi literami!"),
    "rewardjokes/revealwordhints": (
        "La parola intera? È quasi barare!",
        "A palavra inteira? Isso é quase trapaça!",
        "Het hele woord? Dat is bijna valsspelen!",
        "Całe słowo? To prawie oszustwo!"),

    # Shop.
    "shop/title": ("Negozio", "Loja", "Winkel", "Sklep"),
    "shop/watchvideo": ("Guarda un video", "Assistir a um vídeo", "Bekijk een video", "Obejrzyj film"),
    "shop/videoreward": ("+{VALUE}", "+{VALUE}", "+{VALUE}", "+{VALUE}"),
    "shop/videonotavailable": (
        "Nessun video ora. Riprova presto!",
        "Nenhum vídeo agora. Tente de novo logo!",
        "Nu geen video. Probeer het straks weer!",
        "Teraz brak filmu. Spróbuj za chwilę!"),
    "shop/buy": ("Compra", "Comprar", "Kopen", "Kup"),
    "shop/notenoughcoins": (
        "Monete insufficienti. Supera livelli o guarda un video!",
        "Moedas insuficientes. Conclua níveis ou assista a um vídeo!",
        "Te weinig munten. Haal levels of bekijk een video!",
        "Za mało monet. Kończ poziomy lub obejrzyj film!"),
    "shop/thanksforpurchase": (
        "Grazie! Buon divertimento.",
        "Obrigado! Aproveite.",
        "Bedankt! Veel plezier ermee.",
        "Dziękujemy! Miłej zabawy."),
    "shop/offer-letters": ("Pacco lettere", "Pacote de letras", "Letterpakket", "Pakiet liter"),
    "shop/offer-erasers": ("Pacco gomme", "Pacote de borrachas", "Gumpakket", "Pakiet gumek"),
    "shop/offer-starter": ("Pacco iniziale", "Pacote inicial", "Startpakket", "Pakiet startowy"),
    "shop/offer-helper": ("Pacco aiuti", "Pacote de ajuda", "Hulppakket", "Pakiet pomocy"),
    "shop/offer-mega": ("Mega pacco", "Megapacote", "Megapakket", "Megapakiet"),
    "shop/revealletterhints": (
        "{VALUE, plural, one {# aiuto lettera} other {# aiuti lettera}}",
        "{VALUE, plural, one {# dica de letra} other {# dicas de letra}}",
        "{VALUE, plural, one {# letterhint} other {# letterhints}}",
        "{VALUE, plural, one {# litera} few {# litery} many {# liter} other {# litery}}"),
    "shop/removeletterhints": (
        "{VALUE, plural, one {# gomma} other {# gomme}}",
        "{VALUE, plural, one {# borracha} other {# borrachas}}",
        "{VALUE, plural, one {# gum} other {# gummen}}",
        "{VALUE, plural, one {# gumka} few {# gumki} many {# gumek} other {# gumki}}"),

    # Settings dialog.
    "settings/title": ("Impostazioni", "Ajustes", "Instellingen", "Ustawienia"),
    "settings/sound": ("Suoni", "Som", "Geluid", "Dźwięk"),
    "settings/music": ("Musica", "Música", "Muziek", "Muzyka"),
    "settings/vibration-on": ("Vibrazione sì", "Vibração ligada", "Trillen aan", "Wibracje wł."),
    "settings/vibration-off": ("Vibrazione no", "Vibração desligada", "Trillen uit", "Wibracje wył."),
    "settings/notifications-on": ("Notifiche sì", "Avisos ligados", "Meldingen aan", "Powiadomienia wł."),
    "settings/notifications-off": ("Notifiche no", "Avisos desligados", "Meldingen uit", "Powiadomienia wył."),
    "settings/privacypolicy": ("Privacy", "Privacidade", "Privacy", "Prywatność"),
    "settings/version": ("Versione {VALUE}", "Versão {VALUE}", "Versie {VALUE}", "Wersja {VALUE}"),
    "settings/language": ("Lingua", "Idioma", "Taal", "Język"),

    # Terms of use prompt.
    "legal/title": ("Benvenuto!", "Boas-vindas!", "Welkom!", "Witaj!"),
    "legal/text": (
        "Prima di giocare, leggi e accetta i termini d'uso e l'informativa sulla privacy.",
        "Antes de jogar, leia e aceite nossos termos de uso e a política de privacidade.",
        "Lees en accepteer voor het spelen onze gebruiksvoorwaarden en ons privacybeleid.",
        "Zanim zagrasz, przeczytaj i zaakceptuj regulamin oraz politykę prywatności."),
    "legal/accept": ("Accetta", "Aceitar", "Accepteren", "Akceptuję"),
    "legal/privacypolicy": ("Privacy", "Privacidade", "Privacy", "Prywatność"),
    "legal/termsofuse": ("Termini d'uso", "Termos de uso", "Voorwaarden", "Regulamin"),
    "legal/privacyandterms": ("Privacy e termini", "Privacidade e termos", "Privacy en voorwaarden", "Prywatność i regulamin"),

    # Rating prompt.
    "rate/title": ("Ti piace Peekaword?", "Curtindo o Peekaword?", "Vind je Peekaword leuk?", "Podoba ci się Peekaword?"),
    "rate/text": (
        "Tocca una stella per votare il gioco.",
        "Toque numa estrela para avaliar o jogo.",
        "Tik op een ster om het spel te beoordelen.",
        "Dotknij gwiazdki, by ocenić grę."),
    "rate/rate": ("Vota", "Avaliar", "Beoordelen", "Oceń"),
    "rate/later": ("Non ora", "Agora não", "Niet nu", "Nie teraz"),
    "rate/thanks": ("Grazie del voto!", "Obrigado pela avaliação!", "Bedankt voor je beoordeling!", "Dzięki za ocenę!"),

    # Loading screen.
    "loading/text": ("Caricamento…", "Carregando…", "Laden…", "Ładowanie…"),
}
