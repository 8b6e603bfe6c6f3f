-- Title: Fill the voice with rests
-- Fills the unfilled end of every measure of the current voice that holds
-- music with rests, longest first, and says how many rests were added.

local DIGIT_OF = {
  SIXTY_FOURTH = 1, THIRTY_SECOND = 2, SIXTEENTH = 3, EIGHTH = 4,
  QUARTER = 5, HALF = 6, WHOLE = 7,
}

-- "3/8" -> 3, 8; "1" -> 1, 1
local function parse(text)
  local numerator, denominator = text:match('^(-?%d+)/(%d+)$')
  if numerator then return tonumber(numerator), tonumber(denominator) end
  return tonumber(text), 1
end

local function capacity(measure)
  if measure.capacity_override_numerator > 0 then
    return measure.capacity_override_numerator, measure.capacity_override_denominator
  end
  return measure.numerator, measure.denominator
end

-- The unfilled end of the cursor's measure in 64ths (nil when it is not a whole
-- number of 64ths, as after an unfinished tuplet).
local function gap_in_64ths(measure)
  local numerator, denominator = capacity(measure)
  local used_numerator, used_denominator = parse(editor:position_in_measure(#measure.events))
  local gap = numerator / denominator - used_numerator / used_denominator
  local sixty_fourths = gap * 64
  if sixty_fourths ~= math.floor(sixty_fourths) then return nil end
  return math.floor(sixty_fourths)
end

local start = editor:cursor()
local original_duration = DIGIT_OF[editor:input().duration]
editor:cancel_pending_input()

local added = 0
local measures = editor:voice().measures
for index = 1, #measures do
  local measure = measures[index]
  if #measure.events > 0 then
    editor:set_cursor({staff = start.staff, voice = start.voice, measure = index - 1,
                       insertion_index = #measure.events})
    local gap = gap_in_64ths(editor:measure())
    for digit = 7, 1, -1 do
      local size = 1 << (digit - 1)
      while gap and gap >= size do
        editor:set_duration(digit)
        editor:insert_rest()
        editor:set_cursor({staff = start.staff, voice = start.voice, measure = index - 1,
                           insertion_index = #editor:measure().events})
        gap = gap - size
        added = added + 1
      end
    end
  end
end

editor:set_duration(original_duration or 5)
editor:set_cursor(start)
if brevino.language == 'cs' then
  announce('Přidáno pomlk: ' .. added)
else
  announce('Rests added: ' .. added)
end
