-- Plays noise through the plug-in on a track, changes parameters, saves the project and opens it again.
-- TARSIN_FORMAT names the library to load, VST3 or LXVST, the format of Linux's VST2 libraries.

local folder = os.getenv("HOME") .. "/project"
local decay = 0.75

local function waitFor(what, condition)
    for _ = 1, 900 do
        if condition() then return end
        ARDOUR.LuaAPI.usleep(100000)
    end
    error("gave up waiting for " .. what)
end

local function portOf(insert, label)
    local plugin = insert:to_insert():plugin(0)
    for port = 0, plugin:parameter_count() - 1 do
        if plugin:parameter_label(port) == label then return port end
    end
    error("no parameter " .. label)
end

local function valueOf(insert, label)
    return (ARDOUR.LuaAPI.get_processor_param(insert, portOf(insert, label)))
end

local backend = AudioEngine:set_backend("None (Dummy)", "", "")
backend:set_device_name("Uniform White Noise")
local project = assert(create_session(folder, "project", 48000))
local track = project:new_audio_track(2, 2, nil, 1, "Noise", ARDOUR.PresentationInfo.max_order,
                                      ARDOUR.TrackMode.Normal, true):front()
local format = os.getenv("TARSIN_FORMAT") or "VST3"
local insert = ARDOUR.LuaAPI.new_plugin(project, "Tarsin", ARDOUR.PluginType[format], "")
assert(not insert:isnil(), "the plug-in does not load")
local described = insert:to_insert():plugin(0)
assert(described:name() == "Tarsin" and described:maker() == "Kestal Sounds",
       "described as " .. described:name() .. " by " .. described:maker())
print("Parameters: " .. described:parameter_count())
assert(track:add_processor_by_index(insert, 0, nil, true) == 0, "the plug-in does not fit a stereo track")
track:monitoring_control():set_value(ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)

local function levelDb() return track:peak_meter():meter_level(0, ARDOUR.MeterType.MeterPeak) end
waitFor("sound", function() return levelDb() > -40 end)
assert(insert:signal_latency() == 2, "wrong latency")

-- Silence can only come from the plug-in, so it has heard these changes by then.
for label, value in pairs({Decay = decay, Amount = 1, Out = 0}) do
    ARDOUR.LuaAPI.set_processor_param(insert, portOf(insert, label), value)
end
waitFor("silence", function() return levelDb() < -45 end)

project:save_state("", false, false, false, false, false)
track, insert, project = nil
collectgarbage()
close_session()

project = assert(load_session(folder, "project"))
local restored = valueOf(project:route_by_name("Noise"):nth_plugin(0), "Decay")
assert(math.abs(restored - decay) < 1e-4, "Decay came back as " .. restored)
close_session()
print("The project came back")
