# The name of a resource file of res/: TYPE_NUMBER_name.ext for one every language uses, or
# TYPE_NUMBER_name.LANGUAGE.ext for a language's own (LANGUAGE a catalogue's code, "de", "pt_BR").
# Matches give the type (1), the number (2), the language (4, empty for every language).
set(KORVALO_RESOURCE_NAME "^([A-Z]+)_([0-9]+)_[^.]*(\\.([A-Za-z]+(_[A-Z]+)?))?\\.(bmp|png|ico|txt)$")
