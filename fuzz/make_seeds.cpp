// Writes the seed inputs of the fuzz targets from the fixture's games and
// the game sources given:
//   build/make_fuzz_seeds fuzz/corpus games/mireton/MIRETON.qln
#include <fstream>
#include <iostream>

#include "fuzz_support.h"
#include "support/big_game.h"

int main(int argc, char** argv) {
  using namespace yol::testing;
  const std::filesystem::path out = argc > 1 ? argv[1] : "fuzz/corpus";
  std::filesystem::create_directories(out / "loader");
  std::filesystem::create_directories(out / "play");
  std::filesystem::create_directories(out / "restore");
  std::filesystem::create_directories(out / "compiler");
  if (argc > 2) {  // the game sources to start the compiler's fuzzing from
    for (int k = 2; k < argc; ++k) {
      std::filesystem::copy_file(argv[k], out / "compiler" / std::filesystem::path(argv[k]).filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  std::ofstream(out / "restore" / "fuzz_game_save", std::ios::binary) << FuzzGameSave();
  const std::pair<const char*, TestGame> games[] = {{"fuzz_game", FuzzGame()}, {"maximal_game", MaximalGame()}};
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
  };
  for (const auto& [name, text] : sessions) std::ofstream(out / "play" / name, std::ios::binary) << text;
  std::cout << "seeds written to " << out.string() << '\n';
  return 0;
}
