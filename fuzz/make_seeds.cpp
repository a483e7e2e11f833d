// Writes the seed inputs of the fuzz targets from the fixture's games and
// the game sources given:
//   build/make_fuzz_seeds fuzz/corpus games/mireton/MIRETON.qln
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "support/big_game.h"

int main(int argc, char** argv) {
  using namespace yol::testing;
  const std::filesystem::path out = argc > 1 ? argv[1] : "fuzz/corpus";
  std::filesystem::create_directories(out / "loader");
  std::filesystem::create_directories(out / "play");
  std::filesystem::create_directories(out / "restore");
  std::filesystem::create_directories(out / "compiler");
  std::filesystem::create_directories(out / "protocol");
  if (argc > 2) {  // the game sources to start the compiler's fuzzing from
    for (int k = 2; k < argc; ++k) {
      std::filesystem::copy_file(argv[k], out / "compiler" / std::filesystem::path(argv[k]).filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  std::ofstream(out / "restore" / "fuzz_game_save", std::ios::binary) << FuzzGameSave();
  // The same with bare line feeds and no final line end, as an editor may
  // leave a saved game.
  std::string unix_save;
  for (const char c : FuzzGameSave()) {
    if (c != '\r') unix_save.push_back(c);
  }
  while (!unix_save.empty() && unix_save.back() == '\n') unix_save.pop_back();
  std::ofstream(out / "restore" / "fuzz_game_save_edited", std::ios::binary) << unix_save;
  // A game whose start-up asks for more RETURNs than the harness gives (an
  // introduction and a first room of many screens): the input ends there.
  TestGame long_start;
  std::vector<std::string> screens(100, "A line of a long text.");
  long_start.AddRoom("Hall", screens);
  long_start.Header().intro = long_start.AddText(screens);
  const std::pair<const char*, TestGame> games[] = {
      {"fuzz_game", FuzzGame()}, {"maximal_game", MaximalGame()}, {"long_start", long_start}};
  for (const auto& [name, game] : games) {
    TempDir dir;
    game.WriteTo(dir.path());
    std::ofstream(out / "loader" / name, std::ios::binary) << PackGameFiles(dir.path(), game.name());
  }
  const char* sessions[][2] = {
      {"walk", "LOOK\nGET LAMP\nDOWN\nGET KEY\nUP\nUNLOCK BOX WITH KEY\nOPEN BOX\nGET COIN\nINVENTORY\n"},
      {"fight", "UP\nATTACK GOBLIN\nKILL GOBLIN WITH LAMP\nWAIT\nWAIT\nY\nLOOK\n"},
      {"talk", "DOG, FOLLOW ME\nEVERYONE, WAIT\nTELL DOG ABOUT CAKE\nASK GOBLIN FOR KEY\nEAT CAKE\n"},
      {"again", "N AND E THEN S\nAGAIN\nG\nN AND AGAIN\nPUT LAMP AND KEY IN BOX\nQUIT\nN\n"},
      {"words", "GET THE BRASS LAMP\nPICK UP IT\nDROP THEM\nLOOK AT BOX\nSAVE\nGAME1\nRESTORE\nGAME1\nSCORE\n"},
      {"undo", "GET LAMP\nUNDO\nDOWN\nGET KEY AND UP\nUNDO\nUNDO\nUNDO\nUNDO\nSAVE\nGAME2\nDOWN\nRESTORE\nGAME2\nUNDO\n"},
  };
  for (const auto& [name, text] : sessions) std::ofstream(out / "play" / name, std::ios::binary) << text;
  // A long typed session, so that the fuzzer tries inputs of that length:
  // every session again and again, with lines far beyond 80 characters and
  // control bytes among the keys.
  std::string long_session;
  for (int round = 0; long_session.size() < 12000; ++round) {
    for (const auto& [name, text] : sessions) long_session += text;
    long_session += std::string(100 + 300 * (round % 4), "GET LAMP "[round % 9]) + "\n";
    long_session += "LOOK \x1b;\bX\x7f\r\nSCRIPT\nUNSCRIPT\n";
  }
  std::ofstream(out / "play" / "long_session", std::ios::binary) << long_session;
  // The same sessions as a client of the protocol sends them, and one of
  // keys and of messages the player refuses.
  std::vector<std::pair<std::string, std::string>> protocol_sessions;
  for (const auto& [name, text] : sessions) protocol_sessions.emplace_back(name, text);
  std::string long_lines;
  for (int round = 0; long_lines.size() < 3000; ++round) {
    for (const auto& [name, text] : sessions) long_lines += text;
    long_lines += std::string(100 + 300 * (round % 4), "GET LAMP "[round % 9]) + "\n";
  }
  protocol_sessions.emplace_back("long_session", long_lines);
  for (const auto& [name, text] : protocol_sessions) {
    std::ofstream protocol(out / "protocol" / name, std::ios::binary);
    protocol << R"({"type":"line","text":""})" << '\n' << R"({"type":"line","text":"n"})" << '\n';
    std::string_view rest = text;
    for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
      protocol << R"({"type":"line","text":")" << rest.substr(0, end) << "\"}\n";
    }
  }
  std::ofstream(out / "protocol" / "keys_and_refusals", std::ios::binary)
      << R"({"type":"line","text":""})" "\n"
      << R"({"type":"line","text":"n"})" "\n"
      << R"({"type":"key","key":"F7"})" "\n"
      << R"({"type":"key","scan":59})" "\n"
      << R"({"type":"line","text":"lamp"})" "\n"
      << R"(not json)" "\n"
      << R"({"type":"line","text":"look","extra":1})" "\n"
      << R"({"type":"jump"})" "\n"
      << R"([1,2])" "\n"
      << R"({"type":"key","scan":300})" "\n"
      << R"({"type":"key","key":"Up","scan":72})" "\n"
      << R"({"nested":{"a":[1,{"b":null},true,-2.5e3]},"type":"line","text":"x"})" "\n"
      << R"({"type":"line","text":"caf\u00e9 \ud83d\ude00 \"?\""})" "\n"
      << R"({"type":"line","text":"tab\there"})" "\n"
      << R"({"type":"line","text":"quit"})" "\n"
      << R"({"type":"line","text":"y"})" "\n";
  // The walk as a RemGlk client plays it: init, the timer of the credits'
  // wait, the instructions' question, the commands; then the windows'
  // events and input the player ignores.
  std::ofstream remglk(out / "protocol" / "remglk_walk", std::ios::binary);
  const auto event = [&](const std::string& text) { remglk << text << '\n'; };
  const auto line = [&](int gen, const std::string& rest) {
    event(R"({"type":"line","gen":)" + std::to_string(gen) + R"(,"window":2,)" + rest + "}");
  };
  event(R"({"type":"init","gen":0,"metrics":{"width":800,"height":480,"charwidth":10,"charheight":12},)"
        R"("support":["timer"]})");
  event(R"({"type":"timer","gen":1})");
  line(2, R"("value":"n")");
  int gen = 3;
  std::string_view walk = sessions[0][1];
  for (std::size_t end; (end = walk.find('\n')) != std::string_view::npos; walk.remove_prefix(end + 1), ++gen) {
    line(gen, R"("value":")" + std::string(walk.substr(0, end)) + "\"");
  }
  event(R"({"type":"arrange","gen":)" + std::to_string(gen) + R"(,"metrics":{"width":200.5,"height":90,"spacing":2}})");
  event(R"({"type":"refresh","gen":0})");
  line(gen + 1, R"("value":"","terminator":"func1")");
  line(gen + 2, R"("value":"GEX LAMP")");
  line(1, R"("value":"stale")");
  event(R"({"type":"char","gen":)" + std::to_string(gen + 3) + R"(,"window":2,"value":"x"})");
  event(R"({"type":"line","gen":)" + std::to_string(gen + 3) + ",\n" + R"( "window":2,"value":"quit"} not json)");
  line(gen + 4, R"("value":"y")");
  remglk.close();
  std::cout << "seeds written to " << out.string() << '\n';
  return 0;
}
