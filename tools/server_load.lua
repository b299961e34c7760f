-- wrk script of tools/server_load.sh: the game's two forms against one board of MEMBERS
-- members m0 .. m(MEMBERS-1), REPORT_PERCENT of the requests best-score reports, the rest
-- list queries of 100 entries.
--   wrk ... -s tools/server_load.lua URL -- MEMBERS REPORT_PERCENT
local members = 10000
local report_percent = 10

function init(args)
  members = tonumber(args[1] or members)
  report_percent = tonumber(args[2] or report_percent)
  math.randomseed(os.time() + math.floor(os.clock() * 1e6))
end

local headers = { ["Content-Type"] = "application/x-www-form-urlencoded" }

function request()
  local gsn = "m" .. math.random(0, members - 1)
  local body
  if math.random(1, 100) <= report_percent then
    local point = string.format("%d.%02d", math.random(0, 999999), math.random(0, 99))
    body = "pg=rank_bestscore&appId=681&gsn=" .. gsn .. "&point=" .. point .. "&nickname=N" .. gsn
  else
    body = "pg=rank_realnumber&appId=681&gsn=" .. gsn .. "&number=100&nickname=N" .. gsn
  end
  return wrk.format("POST", nil, headers, body)
end

-- One line for the script to read: requests/s, p50/p99/p99.9 in ms, failures.
function done(summary, latency, requests)
  local seconds = summary.duration / 1e6
  local e = summary.errors
  io.write(string.format("RESULT %.0f %.2f %.2f %.2f %d %d %d\n",
    summary.requests / seconds,
    latency:percentile(50) / 1000, latency:percentile(99) / 1000,
    latency:percentile(99.9) / 1000,
    e.connect + e.read + e.write + e.timeout, e.status, summary.requests))
end
