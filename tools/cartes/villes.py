"""The city lists shipped with the maps: for each department, canton or
region its prefecture or main town first, then its other large towns.
Department numbers are the maps' (see make_maps.py)."""

# France, by department code: the prefecture, then the largest other towns.
FRANCE = {
    "01": ["Bourg-en-Bresse", "Oyonnax"], "02": ["Laon", "Saint-Quentin", "Soissons"], "03": ["Moulins", "Montluçon", "Vichy"],
    "04": ["Digne-les-Bains", "Manosque"], "05": ["Gap", "Briançon"], "06": ["Nice", "Antibes", "Cannes", "Grasse"],
    "07": ["Privas", "Annonay", "Aubenas"], "08": ["Charleville-Mézières", "Sedan"], "09": ["Foix", "Pamiers"],
    "10": ["Troyes"], "11": ["Carcassonne", "Narbonne"], "12": ["Rodez", "Millau"],
    "13": ["Marseille", "Aix-en-Provence", "Arles", "Martigues"], "14": ["Caen", "Lisieux", "Bayeux"],
    "15": ["Aurillac"], "16": ["Angoulême", "Cognac"], "17": ["La Rochelle", "Saintes", "Rochefort"],
    "18": ["Bourges", "Vierzon"], "19": ["Tulle", "Brive-la-Gaillarde"], "2A": ["Ajaccio", "Porto-Vecchio"],
    "2B": ["Bastia", "Corte"], "21": ["Dijon", "Beaune"], "22": ["Saint-Brieuc", "Lannion"], "23": ["Guéret"],
    "24": ["Périgueux", "Bergerac"], "25": ["Besançon", "Montbéliard", "Pontarlier"], "26": ["Valence", "Montélimar"],
    "27": ["Évreux", "Vernon"], "28": ["Chartres", "Dreux"], "29": ["Quimper", "Brest", "Morlaix"],
    "30": ["Nîmes", "Alès"], "31": ["Toulouse", "Colomiers", "Muret"], "32": ["Auch"],
    "33": ["Bordeaux", "Mérignac", "Pessac", "Arcachon"], "34": ["Montpellier", "Béziers", "Sète"],
    "35": ["Rennes", "Saint-Malo", "Fougères"], "36": ["Châteauroux"], "37": ["Tours", "Joué-lès-Tours", "Amboise"],
    "38": ["Grenoble", "Vienne", "Bourgoin-Jallieu"], "39": ["Lons-le-Saunier", "Dole"], "40": ["Mont-de-Marsan", "Dax"],
    "41": ["Blois", "Vendôme"], "42": ["Saint-Étienne", "Roanne"], "43": ["Le Puy-en-Velay"],
    "44": ["Nantes", "Saint-Nazaire"], "45": ["Orléans", "Montargis"], "46": ["Cahors", "Figeac"], "47": ["Agen", "Villeneuve-sur-Lot"],
    "48": ["Mende"], "49": ["Angers", "Cholet", "Saumur"], "50": ["Saint-Lô", "Cherbourg-en-Cotentin"],
    "51": ["Châlons-en-Champagne", "Reims", "Épernay"], "52": ["Chaumont", "Saint-Dizier"], "53": ["Laval"],
    "54": ["Nancy", "Lunéville"], "55": ["Bar-le-Duc", "Verdun"], "56": ["Vannes", "Lorient"],
    "57": ["Metz", "Thionville", "Forbach"], "58": ["Nevers"], "59": ["Lille", "Roubaix", "Tourcoing", "Dunkerque", "Valenciennes"],
    "60": ["Beauvais", "Compiègne", "Creil"], "61": ["Alençon", "Flers"], "62": ["Arras", "Calais", "Boulogne-sur-Mer", "Lens"],
    "63": ["Clermont-Ferrand", "Riom"], "64": ["Pau", "Bayonne", "Biarritz"], "65": ["Tarbes", "Lourdes"],
    "66": ["Perpignan"], "67": ["Strasbourg", "Haguenau"], "68": ["Colmar", "Mulhouse"],
    "69": ["Lyon", "Villeurbanne", "Vénissieux"], "70": ["Vesoul"], "71": ["Mâcon", "Chalon-sur-Saône", "Le Creusot"],
    "72": ["Le Mans"], "73": ["Chambéry", "Aix-les-Bains"], "74": ["Annecy", "Thonon-les-Bains", "Annemasse"],
    "75": ["Paris"], "76": ["Rouen", "Le Havre", "Dieppe"], "77": ["Melun", "Meaux", "Chelles"],
    "78": ["Versailles", "Saint-Germain-en-Laye", "Mantes-la-Jolie"], "79": ["Niort"], "80": ["Amiens", "Abbeville"],
    "81": ["Albi", "Castres"], "82": ["Montauban"], "83": ["Toulon", "Fréjus", "Hyères", "Draguignan"],
    "84": ["Avignon", "Carpentras", "Orange"], "85": ["La Roche-sur-Yon", "Les Sables-d'Olonne"], "86": ["Poitiers", "Châtellerault"],
    "87": ["Limoges"], "88": ["Épinal", "Saint-Dié-des-Vosges"], "89": ["Auxerre", "Sens"], "90": ["Belfort"],
    "91": ["Évry-Courcouronnes", "Corbeil-Essonnes", "Massy"], "92": ["Nanterre", "Boulogne-Billancourt", "Courbevoie"],
    "93": ["Bobigny", "Saint-Denis", "Montreuil"], "94": ["Créteil", "Vitry-sur-Seine", "Champigny-sur-Marne"],
    "95": ["Cergy", "Argenteuil", "Sarcelles"],
}
# The overseas departments, in map order.
DOM = [["Basse-Terre", "Pointe-à-Pitre", "Les Abymes"], ["Fort-de-France", "Le Lamentin"],
       ["Cayenne", "Saint-Laurent-du-Maroni", "Kourou"], ["Saint-Denis", "Saint-Paul", "Saint-Pierre"],
       ["Mamoudzou", "Dzaoudzi"]]
# The cantons in federal order: the capital, then the largest towns.
SUISSE = [["Zurich", "Winterthour", "Uster"], ["Berne", "Bienne", "Thoune"], ["Lucerne", "Emmen"], ["Altdorf"],
          ["Schwytz", "Freienbach"], ["Sarnen"], ["Stans"], ["Glaris"], ["Zoug", "Baar"], ["Fribourg", "Bulle"],
          ["Soleure", "Olten"], ["Bâle", "Riehen"], ["Liestal", "Allschwil"], ["Schaffhouse"], ["Herisau"],
          ["Appenzell"], ["Saint-Gall", "Rapperswil-Jona"], ["Coire", "Davos"], ["Aarau", "Baden", "Wettingen"],
          ["Frauenfeld", "Kreuzlingen"], ["Bellinzone", "Lugano", "Locarno"], ["Lausanne", "Yverdon-les-Bains", "Montreux", "Nyon"],
          ["Sion", "Martigny", "Monthey"], ["Neuchâtel", "La Chaux-de-Fonds"], ["Genève", "Vernier", "Lancy"], ["Delémont", "Porrentruy"]]
# The administrative regions in their order: the main town, then others.
QUEBEC = [["Rimouski", "Rivière-du-Loup"], ["Saguenay", "Alma"], ["Québec", "Baie-Saint-Paul"],
          ["Trois-Rivières", "Shawinigan"], ["Sherbrooke", "Magog"], ["Montréal"], ["Gatineau"],
          ["Rouyn-Noranda", "Val-d'Or"], ["Baie-Comeau", "Sept-Îles"], ["Chibougamau"], ["Gaspé", "Matane"],
          ["Lévis", "Saint-Georges"], ["Laval"], ["Joliette", "Terrebonne", "Repentigny"], ["Saint-Jérôme", "Mirabel"],
          ["Longueuil", "Saint-Jean-sur-Richelieu", "Granby"], ["Drummondville", "Victoriaville"]]
