-- Title: Enter a C major scale
-- Enters one octave of the C major scale in eighth notes at the cursor,
-- from c in the current octave up to the c above it.

editor:cancel_pending_input()
editor:set_duration(4)
for _, step in ipairs({'c', 'd', 'e', 'f', 'g', 'a', 'b'}) do
  editor:insert_pitch(step)
end
editor:insert_pitch('c', 1)

if brevino.language == 'cs' then
  announce('Zadána stupnice C dur: 8 not')
else
  announce('C major scale entered: 8 notes')
end
