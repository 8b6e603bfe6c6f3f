-- Title: Lyrics from a text
-- Puts one syllable of LYRICS on each note from the cursor on. Words are
-- separated by blanks, syllables of a word by hyphens ("lit-tle"); the
-- hyphen stays with the syllable before it. Edit LYRICS to your text.

local LYRICS = 'Ma-ry had a lit-tle lamb'

local syllables = {}
for word in LYRICS:gmatch('%S+') do
  for syllable in word:gmatch('[^-]+%-?') do
    syllables[#syllables + 1] = syllable
  end
end

editor:clear_selection()
local placed = 0
local last_id = nil
-- A lyric goes on the note to the right of the cursor. A walk to the right
-- also stops on the note's attachments, so a note is recognised by its id;
-- the continuation of a tie gets no syllable of its own.
while placed < #syllables do
  local event = editor:event_to_right()
  if event and event.type == 'note' and event.id ~= last_id and not event.tie_stop then
    placed = placed + 1
    last_id = event.id
    editor:set_lyric(syllables[placed])
  end
  if editor:move_right() == nil then break end
end

if brevino.language == 'cs' then
  announce('Slabik textu: ' .. placed .. ' z ' .. #syllables)
else
  announce('Lyric syllables placed: ' .. placed .. ' of ' .. #syllables)
end
