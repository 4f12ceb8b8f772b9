<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>Accessibility</name>
    <message>
        <source>Azimuth</source>
        <translation>Azimut</translation>
    </message>
    <message>
        <source>Viewing direction about the vertical axis, 0 to 360 degrees</source>
        <translation>Blickrichtung um die senkrechte Achse, 0 bis 360 Grad</translation>
    </message>
    <message>
        <source>Elevation</source>
        <translation>Höhenwinkel</translation>
    </message>
    <message>
        <source>Viewing direction above the horizontal, 0 to 90 degrees: top is the view from straight above</source>
        <translation>Blickrichtung über der Waagrechten, 0 bis 90 Grad: Oben ist der Blick senkrecht von oben</translation>
    </message>
    <message>
        <source>Picture of the cube</source>
        <translation>Bild des Würfels</translation>
    </message>
    <message>
        <source>A cube with a circle on each face in parallel projection; a press or a drag with the left button sets azimuth and elevation from the pointer</source>
        <translation>Ein Würfel mit einem Kreis auf jeder Fläche in Parallelprojektion; ein Klick oder ein Ziehen mit der linken Taste setzt Azimut und Höhenwinkel aus dem Zeiger</translation>
    </message>
    <message>
        <source>Quits the program</source>
        <translation>Beendet das Programm</translation>
    </message>
</context>
<context>
    <name>Notation</name>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>P′</source>
        <translation>P*</translation>
    </message>
    <message>
        <source>D</source>
        <translation>H</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>V</source>
        <translation>V</translation>
    </message>
    <message>
        <source>A₁</source>
        <translation>A</translation>
    </message>
    <message>
        <source>A₂</source>
        <translation>B</translation>
    </message>
    <message>
        <source>B₁</source>
        <translation>C</translation>
    </message>
    <message>
        <source>B₂</source>
        <translation>D</translation>
    </message>
    <message>
        <source>K₁</source>
        <translation>K₁</translation>
    </message>
    <message>
        <source>K₂</source>
        <translation>K₂</translation>
    </message>
    <message>
        <source>K₃</source>
        <translation>K₃</translation>
    </message>
    <message>
        <source>K₄</source>
        <translation>K₄</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>b</source>
        <translation>b</translation>
    </message>
</context>
<context>
    <name>Construction</name>
    <message>
        <source>Rytz&apos;s construction</source>
        <translation>Rytzsche Achsenkonstruktion</translation>
    </message>
    <message>
        <source>The axes and the vertices</source>
        <translation>Die Achsen und die Scheitel</translation>
    </message>
    <message>
        <source>Step %1: %2</source>
        <translation>Schritt %1: %2</translation>
    </message>
    <message>
        <source>Step %1: %2 (omitted)</source>
        <translation>Schritt %1: %2 (entfällt)</translation>
    </message>
    <message>
        <source>Conjugate semi-diameters MP and MQ</source>
        <translation>Konjugierte Halbmesser MP und MQ</translation>
    </message>
    <message>
        <source>Turn MP through 90° about M to MP′</source>
        <translation>MP um M um 90° in die Lage MP* drehen</translation>
    </message>
    <message>
        <source>The segment P′Q and its midpoint D</source>
        <translation>Gerade P*Q, Mittelpunkt H der Strecke</translation>
    </message>
    <message>
        <source>The circle about D through M</source>
        <translation>Der Rytzkreis um H durch M</translation>
    </message>
    <message>
        <source>U and V: the circle meets the line P′Q</source>
        <translation>Der Kreis um H durch M schneidet die Gerade in U und V</translation>
    </message>
    <message>
        <source>The axes MU and MV, semi-axes a = |QV| and b = |QU|</source>
        <translation>Die Achsen MU und MV, Halbachsen a = Q̅V̅ und b = Q̅U̅</translation>
    </message>
    <message>
        <source>The ellipse</source>
        <translation>Die Bildellipse</translation>
    </message>
    <message>
        <source>The circles of curvature at the vertices</source>
        <translation>Die Scheitelkrümmungskreise</translation>
    </message>
    <message>
        <source>Off the picture:</source>
        <translation>Außerhalb des Bildes:</translation>
    </message>
    <message>
        <source>MP ⟂ MQ and |MP| = |MQ|: the image is a circle</source>
        <translation>MP ⟂ MQ und |MP| = |MQ|: Das Bild ist ein Kreis</translation>
    </message>
    <message>
        <source>MP ⟂ MQ: P and Q are already vertices</source>
        <translation>MP ⟂ MQ: P und Q sind bereits Scheitel</translation>
    </message>
    <message>
        <source>The circle's plane is seen edge-on: the image is a segment</source>
        <translation>Die Kreisebene ist projizierend: Das Bild ist eine Strecke</translation>
    </message>
    <message>
        <source>P′ falls on Q: the line P′Q is not determined (nearly a circle)</source>
        <translation>P* fällt auf Q: Die Gerade P*Q ist nicht bestimmt (fast ein Kreis)</translation>
    </message>
    <message>
        <source>D falls on M: the circle, U and V are not determined (nearly a circle)</source>
        <translation>H fällt auf M: Der Rytzkreis, U und V sind nicht bestimmt (fast ein Kreis)</translation>
    </message>
    <message>
        <source>MP ⟂ MQ and |MP| = |MQ|: the ellipse is a circle</source>
        <translation>MP ⟂ MQ und |MP| = |MQ|: Die Ellipse ist ein Kreis</translation>
    </message>
    <message>
        <source>M, P and Q lie on one line: the ellipse degenerates to a segment</source>
        <translation>M, P und Q liegen auf einer Geraden: Die Ellipse entartet zu einer Strecke</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>From M, P and Q construct the axes, vertices and ellipse.</source>
        <translation>Konstruiere aus M, P und Q Achsen, Scheitel und Ellipse.</translation>
    </message>
    <message>
        <source>(formal address) From M, P and Q construct the axes, vertices and ellipse.</source>
        <translation>Konstruieren Sie aus M, P und Q Achsen, Scheitel und Ellipse.</translation>
    </message>
    <message>
        <source>Task: construct the cylinder&apos;s outline, visible and hidden</source>
        <translation>Aufgabe: Konstruiere den Umriss des Zylinders, sichtbar und verdeckt</translation>
    </message>
    <message>
        <source>Task (formal address): construct the cylinder&apos;s outline, visible and hidden</source>
        <translation>Aufgabe: Konstruieren Sie den Umriss des Zylinders, sichtbar und verdeckt</translation>
    </message>
    <message>
        <source>Task: construct the cone&apos;s outline, visible and hidden</source>
        <translation>Aufgabe: Konstruiere den Umriss des Kegels, sichtbar und verdeckt</translation>
    </message>
    <message>
        <source>Task (formal address): construct the cone&apos;s outline, visible and hidden</source>
        <translation>Aufgabe: Konstruieren Sie den Umriss des Kegels, sichtbar und verdeckt</translation>
    </message>
    <message>
        <source>isometric view</source>
        <translation>Isometrie</translation>
    </message>
    <message>
        <source>dimetric view</source>
        <translation>Dimetrie</translation>
    </message>
    <message>
        <source>front view</source>
        <translation>Vorderansicht</translation>
    </message>
    <message>
        <source>side view</source>
        <translation>Seitenansicht</translation>
    </message>
    <message>
        <source>top view</source>
        <translation>Draufsicht</translation>
    </message>
    <message>
        <source>cavalier projection</source>
        <translation>Kavalierprojektion</translation>
    </message>
    <message>
        <source>cabinet projection</source>
        <translation>Kabinettprojektion</translation>
    </message>
    <message>
        <source>military projection</source>
        <translation>Militärprojektion</translation>
    </message>
    <message>
        <source>azimuth %1, elevation %2</source>
        <translation>Azimut %1, Höhenwinkel %2</translation>
    </message>
    <message>
        <source>axes %1</source>
        <translation>Achsen %1</translation>
    </message>
    <message>
        <source>%1, x axis %2</source>
        <translation>%1, x-Achse %2</translation>
    </message>
    <message>
        <source>%1.%2</source>
        <translation>%1,%2</translation>
    </message>
    <message>
        <source>face %1</source>
        <translation>Seitenfläche %1</translation>
    </message>
    <message>
        <source>face %1 (top)</source>
        <translation>Deckfläche %1</translation>
    </message>
    <message>
        <source>face %1 (bottom)</source>
        <translation>Grundfläche %1</translation>
    </message>
    <message>
        <source>Z = 100</source>
        <translation>z = 100</translation>
    </message>
    <message>
        <source>X = 100</source>
        <translation>x = 100</translation>
    </message>
    <message>
        <source>Y = 100</source>
        <translation>y = 100</translation>
    </message>
    <message>
        <source>Z = 0</source>
        <translation>z = 0</translation>
    </message>
    <message>
        <source>X = 0</source>
        <translation>x = 0</translation>
    </message>
    <message>
        <source>Y = 0</source>
        <translation>y = 0</translation>
    </message>
    <message>
        <source>step %1</source>
        <translation>Schritt %1</translation>
    </message>
    <message>
        <source>Rytz&apos;s construction – tasks, sheet %1</source>
        <translation>Rytzsche Achsenkonstruktion – Aufgaben, Blatt %1</translation>
    </message>
    <message>
        <source>Rytz&apos;s construction – solutions, sheet %1</source>
        <translation>Rytzsche Achsenkonstruktion – Lösungen, Blatt %1</translation>
    </message>
    <message>
        <source>MP = (%1, %2), MQ = (%3, %4)</source>
        <translation>MP = (%1 | %2), MQ = (%3 | %4)</translation>
    </message>
    <message>
        <source>M = (%1, %2)</source>
        <translation>M = (%1 | %2)</translation>
    </message>
    <message>
        <source>Task %1: %2</source>
        <translation>Aufgabe %1: %2</translation>
    </message>
    <message>
        <source>Solution %1: %2</source>
        <translation>Lösung %1: %2</translation>
    </message>
    <message>
        <source>Rytz&apos;s construction – tasks</source>
        <translation>Rytzsche Achsenkonstruktion – Aufgaben</translation>
    </message>
    <message>
        <source>%1 – tasks, sheet %2</source>
        <translation>%1 – Aufgaben, Blatt %2</translation>
    </message>
    <message>
        <source>%1 – solutions, sheet %2</source>
        <translation>%1 – Lösungen, Blatt %2</translation>
    </message>
    <message>
        <source>%1 – tasks</source>
        <translation>%1 – Aufgaben</translation>
    </message>
    <message>
        <source>Cube edge %1 mm</source>
        <translation>Würfelkante %1 mm</translation>
    </message>
    <message>
        <source>1 unit = %1 mm</source>
        <translation>1 Einheit = %1 mm</translation>
    </message>
    <message>
        <source>Rytz&apos;s construction – solutions</source>
        <translation>Rytzsche Achsenkonstruktion – Lösungen</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>cylinder on %1</source>
        <translation>Zylinder auf %1</translation>
    </message>
    <message>
        <source>cone on %1</source>
        <translation>Kegel auf %1</translation>
    </message>
    <message>
        <source>From M, P and Q construct the base ellipse, then the cylinder&apos;s outline with its visible and hidden parts.</source>
        <translation>Konstruiere aus M, P und Q die Grundellipse, dann den Umriss des Zylinders mit seinen sichtbaren und verdeckten Teilen.</translation>
    </message>
    <message>
        <source>(formal address) From M, P and Q construct the base ellipse, then the cylinder&apos;s outline with its visible and hidden parts.</source>
        <translation>Konstruieren Sie aus M, P und Q die Grundellipse, dann den Umriss des Zylinders mit seinen sichtbaren und verdeckten Teilen.</translation>
    </message>
    <message>
        <source>From M, P and Q construct the base ellipse, then the cone&apos;s outline with its visible and hidden parts.</source>
        <translation>Konstruiere aus M, P und Q die Grundellipse, dann den Umriss des Kegels mit seinen sichtbaren und verdeckten Teilen.</translation>
    </message>
    <message>
        <source>(formal address) From M, P and Q construct the base ellipse, then the cone&apos;s outline with its visible and hidden parts.</source>
        <translation>Konstruieren Sie aus M, P und Q die Grundellipse, dann den Umriss des Kegels mit seinen sichtbaren und verdeckten Teilen.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>The apex in the minor-axis circle</source>
        <translation>Die Spitze im Nebenscheitelkreis</translation>
    </message>
    <message>
        <source>The ellipse is the affine image of the circle on its minor axis. Carry S along its affinity ray, parallel to the major axis, to S̄.</source>
        <translation>Die Ellipse ist das affine Bild des Kreises über ihrer Nebenachse. Übertrage S auf seinem Affinitätsstrahl, parallel zur Hauptachse, nach S̄.</translation>
    </message>
    <message>
        <source>Thales' circle over MS̄ meets the minor-axis circle in T̄₁ and T̄₂, where the tangents from S̄ touch it.</source>
        <translation>Der Thaleskreis über MS̄ schneidet den Nebenscheitelkreis in den Berührpunkten T̄₁ und T̄₂ der Tangenten von S̄.</translation>
    </message>
    <message>
        <source>Cylinder</source>
        <translation>Drehzylinder</translation>
    </message>
    <message>
        <source>Cone</source>
        <translation>Drehkegel</translation>
    </message>
    <message>
        <source>Axis and second base ellipse by translation</source>
        <translation>Achse und zweite Basisellipse durch Parallelverschiebung</translation>
    </message>
    <message>
        <source>Points of contact of the contour generators</source>
        <translation>Berührpunkte der Umrissmantellinien</translation>
    </message>
    <message>
        <source>Contour generators</source>
        <translation>Umrissmantellinien</translation>
    </message>
    <message>
        <source>Visibility</source>
        <translation>Sichtbarkeit</translation>
    </message>
    <message>
        <source>Axis and apex</source>
        <translation>Achse und Spitze</translation>
    </message>
    <message>
        <source>The apex in the major-axis circle</source>
        <translation>Die Spitze im Hauptscheitelkreis</translation>
    </message>
    <message>
        <source>Tangents from S̄ to the circle</source>
        <translation>Tangenten von S̄ an den Scheitelkreis</translation>
    </message>
    <message>
        <source>Seen along the axis: the outline is the base ellipse, there are no contour generators</source>
        <translation>In Achsrichtung gesehen: Der Umriss ist die Grundellipse, es gibt keine Umrissmantellinien</translation>
    </message>
    <message>
        <source>Seen along the axis: the outline is the base circle, there are no contour generators</source>
        <translation>In Achsrichtung gesehen: Der Umriss ist der Grundkreis, es gibt keine Umrissmantellinien</translation>
    </message>
    <message>
        <source>The base plane is projecting: the bases are segments, the outline a parallelogram</source>
        <translation>Die Grundebene ist projizierend: Die Grundflächen erscheinen als Strecken, der Umriss als Parallelogramm</translation>
    </message>
    <message>
        <source>The axis is parallel to the picture: the bases are segments, the outline a rectangle</source>
        <translation>Die Achse ist zur Bildebene parallel: Die Grundflächen erscheinen als Strecken, der Umriss als Rechteck</translation>
    </message>
    <message>
        <source>Seen along the axis: S falls on M, the outline is the base ellipse</source>
        <translation>In Achsrichtung gesehen: S fällt auf M, der Umriss ist die Grundellipse</translation>
    </message>
    <message>
        <source>Seen along the axis: S falls on M, the outline is the base circle</source>
        <translation>In Achsrichtung gesehen: S fällt auf M, der Umriss ist der Grundkreis</translation>
    </message>
    <message>
        <source>The base plane is projecting: the base is a segment, the outline a triangle</source>
        <translation>Die Grundebene ist projizierend: Die Grundfläche erscheint als Strecke, der Umriss als Dreieck</translation>
    </message>
    <message>
        <source>The axis is parallel to the picture: the base is a segment, the outline a triangle</source>
        <translation>Die Achse ist zur Bildebene parallel: Die Grundfläche erscheint als Strecke, der Umriss als Dreieck</translation>
    </message>
    <message>
        <source>S lies inside the base ellipse: no tangent from S, the outline is the ellipse</source>
        <translation>S liegt innerhalb der Grundellipse: Es gibt keine Tangenten von S, der Umriss ist die Ellipse</translation>
    </message>
    <message>
        <source>Conjugate semi-diameters: the images MP and MQ of two perpendicular radii of the circle are conjugate semi-diameters of its ellipse.</source>
        <translation>Konjugierte Halbmesser: Die Bilder MP und MQ zweier zueinander senkrechter Radien des Kreises sind konjugierte Halbmesser seiner Ellipse.</translation>
    </message>
    <message>
        <source>Turn through 90°: MP is turned through 90° about M to MP′, so that P′ and Q together fix the axes.</source>
        <translation>Drehung um 90°: MP um M um 90° in die Lage MP* drehen; P* und Q legen zusammen die Achsen fest.</translation>
    </message>
    <message>
        <source>Segment P′Q and its midpoint D: D is the centre of Rytz's circle.</source>
        <translation>Gerade P*Q, Mittelpunkt H der Strecke: H ist der Mittelpunkt des Rytzkreises.</translation>
    </message>
    <message>
        <source>Rytz's circle: the circle about D through M; each of its diameters is seen from M at a right angle (Thales' theorem).</source>
        <translation>Rytzkreis: Der Kreis um H durch M; jeder seiner Durchmesser erscheint von M aus unter einem rechten Winkel (Satz des Thales).</translation>
    </message>
    <message>
        <source>U and V: the circle meets the line P′Q in U and V, so MU and MV are perpendicular and are the directions of the axes.</source>
        <translation>U und V: Der Kreis um H durch M schneidet die Gerade P*Q in U und V; nach Thales ist MU ⟂ MV: MU und MV sind die Achsen.</translation>
    </message>
    <message>
        <source>Axes and vertices: the semi-axes |QV| on MU and |QU| on MV, laid off from M, give the four vertices; the longer axis is the major axis, the shorter the minor axis.</source>
        <translation>Achsen und Scheitel: Die Halbachsenlängen a = Q̅V̅ auf MU und b = Q̅U̅ auf MV von M aus abtragen; das ergibt die Hauptscheitel A, B auf der Hauptachse (der längeren) und die Nebenscheitel C, D auf der Nebenachse.</translation>
    </message>
    <message>
        <source>The ellipse: the image of the face's circle runs through the four vertices and touches there the lines perpendicular to the axes.</source>
        <translation>Die Bildellipse: Das Bild des Kreises der Fläche geht durch die vier Scheitel und berührt dort die Scheiteltangenten.</translation>
    </message>
    <message>
        <source>Circles of curvature: the perpendicular from the corner of the rectangle of the semi-axes to its diagonal meets the axes in the centres of the circles that fit the ellipse best at its vertices, of radii b²/a and a²/b; their arcs guide the hand drawing the ellipse.</source>
        <translation>Scheitelkrümmungskreise: Das Lot von der Ecke des Rechtecks der Halbachsen auf seine Diagonale AC schneidet die Achsen in den Mittelpunkten der Krümmungskreise in den Scheiteln, mit den Radien b²/a und a²/b; ihre Bögen führen die Hand beim Zeichnen der Ellipse.</translation>
    </message>
    <message>
        <source>Conjugate semi-diameters: MP and MQ are given; the tangent at the end of each is parallel to the other.</source>
        <translation>Konjugierte Halbmesser: MP und MQ sind gegeben; die Tangente im Endpunkt des einen ist parallel zum anderen.</translation>
    </message>
    <message>
        <source>The ellipse: it runs through the four vertices and through P and Q, and touches at the vertices the lines perpendicular to the axes.</source>
        <translation>Die Bildellipse: Sie geht durch die vier Scheitel und durch P und Q und berührt in den Scheiteln die Scheiteltangenten.</translation>
    </message>
    <message>
        <source>Draw the axis MM₂. Move the ellipse along MM₂: M₂, P₂ and Q₂ give the conjugate semi-diameters of the other base.</source>
        <translation>Zeichne die Achse MM₂. Verschiebe die Basisellipse parallel um MM₂: M₂, P₂ und Q₂ liefern die konjugierten Halbmesser der zweiten Basisellipse.</translation>
    </message>
    <message>
        <source>The axis meets the ellipse in E; split ME along MP and MQ. The same ratios, swapped and one reversed, give the diameter conjugate to the axis, which touches the tangents parallel to MM₂ in T₁ and T₂; move them along MM₂ to T₁′ and T₂′.</source>
        <translation>Die Achse schneidet die Ellipse in E; zerlege ME nach MP und MQ. Dieselben Teilverhältnisse, vertauscht und eines umgekehrt, liefern den zur Achsrichtung konjugierten Durchmesser; in seinen Endpunkten T₁ und T₂ berühren die zu MM₂ parallelen Tangenten. Verschiebe T₁ und T₂ um MM₂ nach T₁′ und T₂′.</translation>
    </message>
    <message>
        <source>Draw the contour generators T₁T₁′ and T₂T₂′.</source>
        <translation>Zeichne die Umrissmantellinien T₁T₁′ und T₂T₂′.</translation>
    </message>
    <message>
        <source>The ellipse of the base that faces you is visible whole. Of the other, the arc between T₁ and T₂ that faces away from the first base is visible, the arc towards it hidden.</source>
        <translation>Die Ellipse der dir zugewandten Basis ist ganz sichtbar. Von der anderen ist der Bogen zwischen den Berührpunkten sichtbar, der von der ersten wegweist; der zu ihr hinweisende ist verdeckt.</translation>
    </message>
    <message>
        <source>Draw the axis MS to the apex S.</source>
        <translation>Zeichne die Achse MS bis zur Spitze S.</translation>
    </message>
    <message>
        <source>The ellipse is the affine image of the circle on its major axis. Carry S along its affinity ray, perpendicular to the major axis, to S̄.</source>
        <translation>Die Ellipse ist das affine Bild ihres Hauptscheitelkreises. Übertrage S auf seinem Affinitätsstrahl, senkrecht zur Hauptachse, nach S̄.</translation>
    </message>
    <message>
        <source>Thales' circle over MS̄ meets the major-axis circle in T̄₁ and T̄₂, where the tangents from S̄ touch it.</source>
        <translation>Der Thaleskreis über MS̄ schneidet den Hauptscheitelkreis in den Berührpunkten T̄₁ und T̄₂ der Tangenten von S̄.</translation>
    </message>
    <message>
        <source>Carry T̄₁ and T̄₂ back along their affinity rays to T₁ and T₂ on the ellipse.</source>
        <translation>Übertrage T̄₁ und T̄₂ auf ihren Affinitätsstrahlen zurück nach T₁ und T₂ auf der Ellipse.</translation>
    </message>
    <message>
        <source>Draw the contour generators ST₁ and ST₂.</source>
        <translation>Zeichne die Umrissmantellinien ST₁ und ST₂.</translation>
    </message>
    <message>
        <source>If the base faces you, its ellipse is visible whole. If not, the arc between T₁ and T₂ on the apex's side is hidden.</source>
        <translation>Ist dir die Grundfläche zugewandt, so ist ihre Ellipse ganz sichtbar; sonst ist der Bogen zwischen T₁ und T₂ auf der Seite der Spitze verdeckt.</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>Cannot write “%1”.</source>
        <translation>„%1“ kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The picture could not be encoded as %1.</source>
        <translation>Das Bild konnte nicht als %1 kodiert werden.</translation>
    </message>
    <message>
        <source>The figure does not fit on %1 at the scale %2; the largest scale that fits is %3.</source>
        <translation>Die Figur passt im Maßstab %2 nicht auf %1; der größte passende Maßstab ist %3.</translation>
    </message>
    <message>
        <source>The caption cannot be written: %1.</source>
        <translation>Die Beschriftung lässt sich nicht schreiben: %1.</translation>
    </message>
    <message>
        <source>The scale %1 is out of range (%2 mm per unit).</source>
        <translation>Der Maßstab %1 liegt außerhalb des Bereichs (%2 mm je Einheit).</translation>
    </message>
    <message>
        <source>At the scale %1 the figure would be larger than %2 mm, the largest page a PDF allows; the largest scale that fits is %3.</source>
        <translation>Im Maßstab %1 wäre die Figur größer als %2 mm, die größte Seite, die ein PDF zulässt; der größte passende Maßstab ist %3.</translation>
    </message>
    <message>
        <source>A bitmap of %1 × %2 pixels would be larger than the %3 million pixels a picture file may have; SVG or PDF hold the figure.</source>
        <translation>Ein Bild von %1 × %2 Pixeln wäre größer als die %3 Millionen Pixel, die eine Bilddatei haben darf; SVG oder PDF fassen die Figur.</translation>
    </message>
</context>
<context>
    <name>TPdfOptionsDialog</name>
    <message>
        <source>PDF Page</source>
        <translation>PDF-Seite</translation>
    </message>
    <message>
        <source>The picture&apos;s size</source>
        <translation>Größe des Bildes</translation>
    </message>
    <message>
        <source>&amp;Paper:</source>
        <translation>&amp;Papier:</translation>
    </message>
    <message>
        <source>&amp;Fit to the drawing</source>
        <translation>Auf die Zeichnung &amp;zuschneiden</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source> mm per unit</source>
        <translation> mm je Einheit</translation>
    </message>
    <message>
        <source>The cube&apos;s edge is 100 units: 0.5 mm per unit gives a 50 mm edge.</source>
        <translation>Die Würfelkante ist 100 Einheiten lang: 0,5 mm je Einheit ergibt 50 mm.</translation>
    </message>
    <message>
        <source>&amp;Scale:</source>
        <translation>&amp;Maßstab:</translation>
    </message>
    <message>
        <source>The picture&apos;s own</source>
        <translation>Die des Bildes</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>This text:</source>
        <translation>Dieser Text:</translation>
    </message>
    <message>
        <source>&amp;Caption:</source>
        <translation>&amp;Beschriftung:</translation>
    </message>
</context>
<context>
    <name>TCompanions</name>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>SVG-Zeichnung (*.svg)</translation>
    </message>
    <message>
        <source>Save Picture As</source>
        <translation>Bild speichern unter</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>Saving “%1”…</source>
        <translation>„%1“ wird gespeichert …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <source>Mouse button on the picture</source>
        <translation>Maustaste auf dem Bild</translation>
    </message>
    <message>
        <source>sets the azimuth from the pointer's column and the elevation from its row</source>
        <translation>setzt das Azimut aus der Spalte des Zeigers und den Höhenwinkel aus seiner Zeile</translation>
    </message>
    <message>
        <source>Drag with the left button</source>
        <translation>Ziehen mit der linken Taste</translation>
    </message>
    <message>
        <source>turns the view with the pointer</source>
        <translation>dreht die Ansicht mit dem Zeiger</translation>
    </message>
    <message>
        <source>Left, Right, Up, Down</source>
        <translation>Pfeiltasten links, rechts, hoch, runter</translation>
    </message>
    <message>
        <source>move the focused slider by 1°</source>
        <translation>bewegen den Schieberegler mit dem Fokus um 1°</translation>
    </message>
    <message>
        <source>Page Up, Page Down</source>
        <translation>Bild auf, Bild ab</translation>
    </message>
    <message>
        <source>move the focused slider by 2°</source>
        <translation>bewegen den Schieberegler mit dem Fokus um 2°</translation>
    </message>
    <message>
        <source>Home, End</source>
        <translation>Pos1, Ende</translation>
    </message>
    <message>
        <source>move the focused slider to its ends</source>
        <translation>setzen den Schieberegler mit dem Fokus an seine Enden</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>moves the focus between the sliders and "end"</source>
        <translation>bewegt den Fokus zwischen den Schiebereglern und „end“</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>on "end": quits</source>
        <translation>auf „end“: beendet das Programm</translation>
    </message>
    <message>
        <source>shows Rytz's construction, then the next face: top, x100, y100, bottom, x0, y0, then off</source>
        <translation>zeigt die Rytzsche Achsenkonstruktion, dann die der nächsten Fläche: oben, x100, y100, unten, x0, y0, dann aus</translation>
    </message>
    <message>
        <source>Shift+C</source>
        <translation>Umschalt+C</translation>
    </message>
    <message>
        <source>the construction of the previous face</source>
        <translation>die Konstruktion der vorigen Fläche</translation>
    </message>
    <message>
        <source>the next step of the construction</source>
        <translation>der nächste Schritt der Konstruktion</translation>
    </message>
    <message>
        <source>the previous step of the construction</source>
        <translation>der vorige Schritt der Konstruktion</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>switches the construction off</source>
        <translation>schaltet die Konstruktion aus</translation>
    </message>
    <message>
        <source>hidden edges dashed or solid</source>
        <translation>verdeckte Kanten gestrichelt oder durchgezogen</translation>
    </message>
    <message>
        <source>copies the picture to the clipboard</source>
        <translation>kopiert das Bild in die Zwischenablage</translation>
    </message>
    <message>
        <source>opens or closes the construction protocol</source>
        <translation>öffnet oder schließt das Konstruktionsprotokoll</translation>
    </message>
    <message>
        <source>F3 in the protocol</source>
        <translation>F3 im Protokoll</translation>
    </message>
    <message>
        <source>opens the free conjugate diameters: Rytz&apos;s construction of any pair, M, P and Q dragged or moved by the keys</source>
        <translation>öffnet die freien konjugierten Durchmesser: Rytzsche Achsenkonstruktion eines beliebigen Paars, M, P und Q gezogen oder mit den Tasten verschoben</translation>
    </message>
    <message>
        <source>shows this help</source>
        <translation>zeigt diese Hilfe</translation>
    </message>
    <message>
        <source>Keys and mouse</source>
        <translation>Tasten und Maus</translation>
    </message>
    <message>
        <source>saves the picture as PNG, SVG or PDF</source>
        <translation>speichert das Bild als PNG, SVG oder PDF</translation>
    </message>
</context>
<context>
    <name>TProtocolWindow</name>
    <message>
        <source>&amp;Isometric</source>
        <translation>&amp;Isometrisch</translation>
    </message>
    <message>
        <source>isometric</source>
        <translation>isometrisch</translation>
    </message>
    <message>
        <source>&amp;Dimetric</source>
        <translation>&amp;Dimetrisch</translation>
    </message>
    <message>
        <source>dimetric</source>
        <translation>dimetrisch</translation>
    </message>
    <message>
        <source>&amp;Front</source>
        <translation>&amp;Aufriss</translation>
    </message>
    <message>
        <source>front view</source>
        <translation>Aufriss</translation>
    </message>
    <message>
        <source>&amp;Side</source>
        <translation>Sei&amp;tenriss</translation>
    </message>
    <message>
        <source>side view</source>
        <translation>Seitenriss</translation>
    </message>
    <message>
        <source>&amp;Top</source>
        <translation>&amp;Grundriss</translation>
    </message>
    <message>
        <source>top view</source>
        <translation>Grundriss</translation>
    </message>
    <message>
        <source>top (Z = 100)</source>
        <translation>Deckfläche (z = 100)</translation>
    </message>
    <message>
        <source>x100 (X = 100)</source>
        <translation>x100 (x = 100)</translation>
    </message>
    <message>
        <source>y100 (Y = 100)</source>
        <translation>y100 (y = 100)</translation>
    </message>
    <message>
        <source>bottom (Z = 0)</source>
        <translation>Grundfläche (z = 0)</translation>
    </message>
    <message>
        <source>x0 (X = 0)</source>
        <translation>x0 (x = 0)</translation>
    </message>
    <message>
        <source>y0 (Y = 0)</source>
        <translation>y0 (y = 0)</translation>
    </message>
    <message>
        <source>&amp;Quarter turn:</source>
        <translation>Dre&amp;hsinn:</translation>
    </message>
    <message>
        <source>larger circle</source>
        <translation>größerer Rytzkreis</translation>
    </message>
    <message>
        <source>left</source>
        <translation>gegen den Uhrzeigersinn</translation>
    </message>
    <message>
        <source>right</source>
        <translation>im Uhrzeigersinn</translation>
    </message>
    <message>
        <source>Which way MP is turned about M: the way that gives the larger Rytz circle, or left or right. The axes are the same.</source>
        <translation>Drehsinn der Drehung von MP um M: so, dass der Rytzkreis größer wird, gegen oder im Uhrzeigersinn. Die Achsen sind dieselben.</translation>
    </message>
    <message>
        <source>E&amp;xercise</source>
        <translation>Aufga&amp;be</translation>
    </message>
    <message>
        <source>Shows the task instead of the solution: the picture without the face's ellipse, with M, P and Q.</source>
        <translation>Zeigt die Aufgabe statt der Lösung: das Bild ohne die Ellipse der Fläche, mit M, P und Q.</translation>
    </message>
    <message>
        <source>Construction protocol</source>
        <translation>Konstruktionsprotokoll</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Sets the sliders to the nearest whole degrees of this view.</source>
        <translation>Setzt die Schieberegler auf die nächsten ganzen Grade dieser Ansicht.</translation>
    </message>
    <message>
        <source>Rytz's construction</source>
        <translation>Rytzsche Achsenkonstruktion</translation>
    </message>
    <message>
        <source>Fa&amp;ce:</source>
        <translation>&amp;Fläche:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Ste&amp;ps:</source>
        <translation>Sch&amp;ritte:</translation>
    </message>
    <message>
        <source>Fi&amp;rst</source>
        <translation>&amp;Erster</translation>
    </message>
    <message>
        <source>Pre&amp;vious</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Nächster</translation>
    </message>
    <message>
        <source>&amp;Last</source>
        <translation>&amp;Letzter</translation>
    </message>
    <message>
        <source>Hidden &amp;edges dashed</source>
        <translation>&amp;Verdeckte Kanten gestrichelt</translation>
    </message>
    <message>
        <source>Save Picture &amp;As…</source>
        <translation>Bild speichern &amp;unter …</translation>
    </message>
    <message>
        <source>C&amp;opy Picture</source>
        <translation>Bild k&amp;opieren</translation>
    </message>
    <message>
        <source>Azimuth: %1°</source>
        <translation>Azimut: %1°</translation>
    </message>
    <message>
        <source>Elevation: %1°</source>
        <translation>Höhenwinkel: %1°</translation>
    </message>
    <message>
        <source>x axis: %1°</source>
        <translation>x-Achse: %1°</translation>
    </message>
    <message>
        <source>Ratio: %1</source>
        <translation>Verkürzung: %1</translation>
    </message>
    <message>
        <source>Free conj&amp;ugate diameters…</source>
        <translation>Freie &amp;konjugierte Durchmesser …</translation>
    </message>
    <message>
        <source>Opens a window in which M, P and Q of any pair of conjugate semi-diameters are dragged or moved by the keys (F3).</source>
        <translation>Öffnet ein Fenster, in dem M, P und Q eines beliebigen Paars konjugierter Halbmesser gezogen oder mit den Tasten verschoben werden (F3).</translation>
    </message>
    <message>
        <source>The main window shows no construction: choose a face first.</source>
        <translation>Das Hauptfenster zeigt keine Konstruktion: zuerst eine Fläche wählen.</translation>
    </message>
    <message>
        <source>The face is seen edge-on here: one of its semi-diameters has no length.</source>
        <translation>Die Fläche erscheint hier als Strecke: einer ihrer Halbmesser hat keine Länge.</translation>
    </message>
    <message>
        <source>Solid on t&amp;he circle:</source>
        <translation>Körper auf de&amp;m Kreis:</translation>
    </message>
    <message>
        <source>The cylinder from the face&apos;s circle to the opposite face&apos;s, or the cone with its apex at the opposite face&apos;s centre: its outline constructed in the steps after the ellipse&apos;s.</source>
        <translation>Der Zylinder vom Kreis der Fläche bis zum Kreis der Gegenfläche oder der Kegel mit der Spitze im Mittelpunkt der Gegenfläche: sein Umriss wird in den Schritten nach der Ellipse konstruiert.</translation>
    </message>
</context>
<context>
    <name>Solid</name>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>cylinder</source>
        <translation>Zylinder</translation>
    </message>
    <message>
        <source>cone</source>
        <translation>Kegel</translation>
    </message>
</context>
<context>
    <name>TFreePairWindow</name>
    <message>
        <source>Free conjugate diameters</source>
        <translation>Freie konjugierte Durchmesser</translation>
    </message>
    <message>
        <source>Not taken: %1 would leave the range of −%2 to %2 units.</source>
        <translation>Nicht übernommen: %1 läge außerhalb von −%2 bis %2 Einheiten.</translation>
    </message>
    <message>
        <source>Not taken: %1 would be shorter than %2 units, no semi-diameter.</source>
        <translation>Nicht übernommen: %1 wäre kürzer als %2 Einheiten, kein Halbmesser.</translation>
    </message>
    <message>
        <source>Not taken: a dragged point stays clear of the other points' handles; the arrow keys take it nearer.</source>
        <translation>Nicht übernommen: Ein gezogener Punkt bleibt neben den Griffen der anderen Punkte; mit den Pfeiltasten kommt er näher.</translation>
    </message>
    <message>
        <source>Not taken: the pair makes no figure.</source>
        <translation>Nicht übernommen: das Paar ergibt keine Figur.</translation>
    </message>
    <message>
        <source>Figure of the free conjugate diameters</source>
        <translation>Figur der freien konjugierten Durchmesser</translation>
    </message>
    <message>
        <source>Rytz's construction of the conjugate semi-diameters MP and MQ; the handles M, P and Q move with the arrow keys (Shift: 10 units) or by dragging</source>
        <translation>Rytzsche Achsenkonstruktion der konjugierten Halbmesser MP und MQ; die Griffe M, P und Q bewegen sich mit den Pfeiltasten (Umschalt: 10 Einheiten) oder durch Ziehen</translation>
    </message>
    <message>
        <source>&amp;Step:</source>
        <translation>&amp;Schritt:</translation>
    </message>
    <message>
        <source>&amp;Quarter turn:</source>
        <translation>Dre&amp;hsinn:</translation>
    </message>
    <message>
        <source>larger circle</source>
        <translation>größerer Rytzkreis</translation>
    </message>
    <message>
        <source>left</source>
        <translation>gegen den Uhrzeigersinn</translation>
    </message>
    <message>
        <source>right</source>
        <translation>im Uhrzeigersinn</translation>
    </message>
    <message>
        <source>E&amp;xercise</source>
        <translation>Aufga&amp;be</translation>
    </message>
    <message>
        <source>Shows the task instead of the solution: M, P and Q given.</source>
        <translation>Zeigt die Aufgabe statt der Lösung: M, P und Q gegeben.</translation>
    </message>
    <message>
        <source>Take the main window's &amp;face</source>
        <translation>&amp;Fläche des Hauptfensters übernehmen</translation>
    </message>
    <message>
        <source>P and Q of the image of the face whose construction the main window shows.</source>
        <translation>P und Q des Bildes der Fläche, deren Konstruktion das Hauptfenster zeigt.</translation>
    </message>
    <message>
        <source>Centre M</source>
        <translation>Mittelpunkt M</translation>
    </message>
    <message>
        <source>End P</source>
        <translation>Endpunkt P</translation>
    </message>
    <message>
        <source>End Q</source>
        <translation>Endpunkt Q</translation>
    </message>
    <message>
        <source>No exercise: the pair's ellipse is a circle, or M, P and Q lie on one line.</source>
        <translation>Keine Aufgabe: die Ellipse des Paars ist ein Kreis, oder M, P und Q liegen auf einer Geraden.</translation>
    </message>
    <message>
        <source>%1(%2, %3)</source>
        <translation>%1(%2 | %3)</translation>
    </message>
    <message>
        <source>%1 at x = %2, y = %3</source>
        <translation>%1 bei x = %2; y = %3</translation>
    </message>
    <message>
        <source>Save Picture &amp;As…</source>
        <translation>Bild speichern &amp;unter …</translation>
    </message>
    <message>
        <source>PNG, SVG or PDF, as the exporter writes this pair with --conjugate and --centre.</source>
        <translation>PNG, SVG oder PDF, wie der Exporter dieses Paar mit --conjugate und --centre schreibt.</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg)</source>
        <translation>SVG-Zeichnung (*.svg)</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>PNG image (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>Save Picture As</source>
        <translation>Bild speichern unter</translation>
    </message>
    <message>
        <source>Status line</source>
        <translation>Statuszeile</translation>
    </message>
    <message>
        <source>Saving “%1”…</source>
        <translation>„%1“ wird gespeichert …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TProjectionBox</name>
    <message>
        <source>Projection</source>
        <translation>Projektion</translation>
    </message>
    <message>
        <source>Pro&amp;jection:</source>
        <translation>Pro&amp;jektion:</translation>
    </message>
    <message>
        <source>orthogonal (azimuth and elevation)</source>
        <translation>orthogonal (Azimut und Höhenwinkel)</translation>
    </message>
    <message>
        <source>cavalier (x 225°, 1)</source>
        <translation>Kavalierprojektion (x 225°, 1)</translation>
    </message>
    <message>
        <source>cabinet (x 225°, ½)</source>
        <translation>Kabinettprojektion (x 225°, ½)</translation>
    </message>
    <message>
        <source>military (x 225°, y 315°)</source>
        <translation>Militärprojektion (x 225°, y 315°)</translation>
    </message>
    <message>
        <source>free axis cross</source>
        <translation>freies Achsenkreuz</translation>
    </message>
    <message>
        <source>Axis</source>
        <translation>Achse</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Verkürzung</translation>
    </message>
    <message>
        <source>x axis</source>
        <translation>x-Achse</translation>
    </message>
    <message>
        <source>y axis</source>
        <translation>y-Achse</translation>
    </message>
    <message>
        <source>z axis</source>
        <translation>z-Achse</translation>
    </message>
    <message>
        <source>Angle of the %1</source>
        <translation>Winkel der %1</translation>
    </message>
    <message>
        <source>Ratio of the %1</source>
        <translation>Verkürzung der %1</translation>
    </message>
    <message>
        <source>Dra&amp;w with these axes</source>
        <translation>Mit diesen Achsen zei&amp;chnen</translation>
    </message>
    <message>
        <source>Refused: the ratio of the %1 must be above 0.</source>
        <translation>Abgelehnt: Die Verkürzung der %1 muss größer als 0 sein.</translation>
    </message>
    <message>
        <source>Refused: the ratio of the %1 must be at most %2.</source>
        <translation>Abgelehnt: Die Verkürzung der %1 darf höchstens %2 sein.</translation>
    </message>
    <message>
        <source>Refused: the three axes lie on one line; that is no view of a cube.</source>
        <translation>Abgelehnt: Die drei Achsen liegen auf einer Geraden; das ist kein Bild eines Würfels.</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Download SVG</source>
        <translation>SVG herunterladen</translation>
    </message>
    <message>
        <source>Download PNG</source>
        <translation>PNG herunterladen</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>Address parameter %1: %2</source>
        <translation>Adressparameter %1: %2</translation>
    </message>
    <message>
        <source>%1 is not a number from %2 to %3 (using %4)</source>
        <translation>%1 ist keine Zahl von %2 bis %3 (es gilt %4)</translation>
    </message>
    <message>
        <source>%1 is not a step from %2 to %3 (using %4)</source>
        <translation>%1 ist kein Schritt von %2 bis %3 (es gilt %4)</translation>
    </message>
    <message>
        <source>%1 is not one of %2 (using %3)</source>
        <translation>%1 ist keiner der Werte %2 (es gilt %3)</translation>
    </message>
    <message>
        <source>%1 is not AX:KX,AY:KY,AZ:KZ (using the orthogonal projection)</source>
        <translation>%1 ist nicht von der Form AX:KX,AY:KY,AZ:KZ (es gilt die orthogonale Projektion)</translation>
    </message>
    <message>
        <source>%1: %2 (using the orthogonal projection)</source>
        <translation>%1: %2 (es gilt die orthogonale Projektion)</translation>
    </message>
    <message>
        <source>%1 and %2 both choose the projection; %2 counts</source>
        <translation>%1 und %2 legen beide die Projektion fest; es gilt %2</translation>
    </message>
    <message>
        <source>%1 and %2 both set the angles; %1 counts</source>
        <translation>%1 und %2 setzen beide die Winkel; es gilt %1</translation>
    </message>
    <message>
        <source>given %1 times; the last value counts: %2</source>
        <translation>%1-mal angegeben; es gilt der letzte Wert: %2</translation>
    </message>
    <message>
        <source>unknown parameter, ignored</source>
        <translation>unbekannter Parameter, nicht beachtet</translation>
    </message>
    <message>
        <source>The PNG file cannot be made: a picture of %1 × %2 pixels is larger than this browser can draw.</source>
        <translation>Die PNG-Datei lässt sich nicht erstellen: Ein Bild von %1 × %2 Pixeln ist größer, als dieser Browser zeichnen kann.</translation>
    </message>
    <message>
        <source>and %1 more unknown parameter, ignored</source>
        <translation>und %1 weiterer unbekannter Parameter, nicht beachtet</translation>
    </message>
    <message>
        <source>and %1 more unknown parameters, ignored</source>
        <translation>und %1 weitere unbekannte Parameter, nicht beachtet</translation>
    </message>
    <message>
        <source>The picture cannot be drawn: %1</source>
        <translation>Das Bild kann nicht gezeichnet werden: %1</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Scale on paper (mm per unit):</source>
        <translation>Maßstab auf Papier (mm je Einheit):</translation>
    </message>
    <message>
        <source>Print on A4</source>
        <translation>Auf A4 drucken</translation>
    </message>
    <message>
        <source>Full screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <source>Leave full screen</source>
        <translation>Vollbild verlassen</translation>
    </message>
    <message>
        <source>%1 is not a scale from %2 to %3 mm per unit; the figure fills the page's width.</source>
        <translation>%1 ist kein Maßstab von %2 bis %3 mm je Einheit; die Figur füllt die Breite der Seite.</translation>
    </message>
    <message>
        <source>At %1 mm per unit the figure does not fit on A4; the largest scale that fits is %2.</source>
        <translation>Bei %1 mm je Einheit passt die Figur nicht auf A4; der größte Maßstab, der passt, ist %2.</translation>
    </message>
    <message>
        <source>A cube edge of 100 units is %1 mm on paper.</source>
        <translation>Eine Würfelkante von 100 Einheiten ist auf Papier %1 mm lang.</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Figur</translation>
    </message>
    <message>
        <source>Cube with a circle on each face</source>
        <translation>Würfel mit einem Kreis auf jeder Fläche</translation>
    </message>
    <message>
        <source>Free conjugate diameters</source>
        <translation>Freie konjugierte Durchmesser</translation>
    </message>
    <message>
        <source>Drag M, P or Q, or choose one with Tab and move it with the arrow keys (with Shift: 10 units).</source>
        <translation>Ziehe M, P oder Q, oder wähle einen Punkt mit der Tabulatortaste und verschiebe ihn mit den Pfeiltasten (mit Umschalt: 10 Einheiten).</translation>
    </message>
    <message>
        <source>As a free pair</source>
        <translation>Als freies Paar</translation>
    </message>
    <message>
        <source>only with %1, ignored</source>
        <translation>nur mit %1, nicht beachtet</translation>
    </message>
    <message>
        <source>not with %1, ignored</source>
        <translation>nicht mit %1, nicht beachtet</translation>
    </message>
    <message>
        <source>%1 is not X,Y in model units from -1000 to 1000, at least half a unit from M (using %2)</source>
        <translation>%1 ist nicht X,Y in Modelleinheiten von -1000 bis 1000, mindestens eine halbe Einheit von M entfernt (verwendet wird %2)</translation>
    </message>
    <message>
        <source>this pair makes no task: its ellipse is a circle or nearly one, or M, P and Q lie on one line (using 0)</source>
        <translation>dieses Paar ergibt keine Aufgabe: Seine Ellipse ist ein Kreis oder fast einer, oder M, P und Q liegen auf einer Geraden (verwendet wird 0)</translation>
    </message>
    <message>
        <source>Centre M</source>
        <translation>Mittelpunkt M</translation>
    </message>
    <message>
        <source>End P of a semi-diameter</source>
        <translation>Endpunkt P eines Halbmessers</translation>
    </message>
    <message>
        <source>End Q of the other semi-diameter</source>
        <translation>Endpunkt Q des anderen Halbmessers</translation>
    </message>
    <message>
        <source>M at x %1, y %2</source>
        <translation>M bei x %1; y %2</translation>
    </message>
    <message>
        <source>P at x %1, y %2 from M</source>
        <translation>P bei x %1; y %2 von M aus</translation>
    </message>
    <message>
        <source>Q at x %1, y %2 from M</source>
        <translation>Q bei x %1; y %2 von M aus</translation>
    </message>
    <message>
        <source>This pair makes no task: its ellipse would be a circle or nearly one, or M, P and Q on one line.</source>
        <translation>Dieses Paar ergibt keine Aufgabe: Seine Ellipse wäre ein Kreis oder fast einer, oder M, P und Q lägen auf einer Geraden.</translation>
    </message>
    <message>
        <source>A dragged point stays clear of the other points' handles; the arrow keys take it nearer.</source>
        <translation>Ein gezogener Punkt bleibt neben den Griffen der anderen Punkte; mit den Pfeiltasten kommt er näher.</translation>
    </message>
    <message>
        <source>P and Q stay at least half a unit from M.</source>
        <translation>P und Q bleiben mindestens eine halbe Einheit von M entfernt.</translation>
    </message>
    <message>
        <source>Rytz&apos;s construction of the ellipse with the conjugate semi-diameters MP and MQ; M, P and Q can be dragged</source>
        <translation>Rytzsche Achsenkonstruktion der Ellipse mit den konjugierten Halbmessern MP und MQ; M, P und Q lassen sich ziehen</translation>
    </message>
</context>
</TS>