// The members of one outlet list of upstream.out missing from another, both copied into subtract.def.
#pragma once
#include <string>
#include <vector>

#include "base/out_file.h"
#include "base/text_reader.h"

namespace topology {

/// One outlet's list as upstream.out writes it: "outlet_no=   5, 3" then "5,1,2,".
struct OutletList {
  std::string word;      ///< the head word ("outlet_no=")
  int sub_no = 0;        ///< the outlet
  int no_subs = 0;       ///< the number of entries, the outlet included
  std::vector<int> sub;  ///< the entries, the outlet first
};

/// Reads list `which` (1 or 2) of subtract.def and echoes it to `echo`; a header or an entry
/// that cannot be read ends the program with failure.
OutletList read_outlet_list(base::TextReader& def, int which, base::OutFile& echo);

/// The entries of `searched` found nowhere in `other`, in the order of `searched`, each as
/// often as it occurs there.
std::vector<int> missing_from(const std::vector<int>& searched, const std::vector<int>& other);

/// The members that the difference lists: of the longer list those the shorter lacks; of
/// two lists of one length, those of the first that the second lacks.
std::vector<int> list_difference(const OutletList& first, const OutletList& second);

/// The whole program: subtract.def in, subtract.out and the echo file out.
int run_catchment_difference();

}  // namespace topology
