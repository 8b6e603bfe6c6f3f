-- Title: Report the review
-- Announces every finding of the score review, one message each, with its
-- place in the score, and then how many there were.

local czech = brevino.language == 'cs'
local findings = brevino.review()

for _, finding in ipairs(findings) do
  local place = ''
  if finding.staff_index and finding.measure_index then
    if czech then
      place = string.format(' (osnova %d, takt %d)', finding.staff_index + 1,
                            finding.measure_index + 1)
    else
      place = string.format(' (staff %d, measure %d)', finding.staff_index + 1,
                            finding.measure_index + 1)
    end
  end
  announce(finding.message .. place)
end

if czech then
  announce('Nalezeno problémů: ' .. #findings)
else
  announce('Findings: ' .. #findings)
end
