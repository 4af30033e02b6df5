# The points given for each example's prompts when it runs through its batch
# file, one X,Y per prompt. countkinds asks where its text goes: 12.5,-400 lies
# below the entities of samples/entities.txt, apart from that drawing's own
# point 1 (200,-800) that the --command run uses, so the text shows that the
# point came from the host; the fraction checks that the number crosses both
# files unchanged.
set(points_relayer "")
set(points_offsetcopy "")
set(points_countkinds 12.5,-400)
# mirror asks for a point on its mirror line: 1100,-100 puts the line right of
# the drawing's own point 1 (200,-800), so the two runs mirror about different
# lines.
set(points_mirror 1100,-100)
