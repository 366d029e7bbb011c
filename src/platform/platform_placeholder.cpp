// Library platform: sources land here.
