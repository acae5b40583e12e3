object HighLowAverageChartForm: TForm
  Width = 560
  Height = 360
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 560
    Height = 360
    BevelOuter = bvNone
    Header.Text = 'Daily temperature: low, average and high'
    Header.Font.Size = 12
    Footer.Visible = False
    RightAxis.Visible = False
    TopAxis.Visible = False
    BottomAxis.Minimum = 0
    BottomAxis.Maximum = 13
    BottomAxis.Options = [aoLabels, aoGrid]
    LeftAxis.Minimum = 0
    LeftAxis.Maximum = 40
    LeftAxis.Options = [aoLabels, aoGrid]
  end
  object Temperature: TPXHighLowAverageChart
    Panel = ChartPanel1
    Caption = 'Temperature'
    Color = 2763429
    AverageLinePct = 60
    Options = [coShowInLegend, coSingleValues, coSelectable, coSelectionColor, coSelectionPen]
    Values = <
      item
        X = 1.0
        Average = 24.79
        High = 29.79
        Low = 20.79
      end
      item
        X = 2.0
        Average = 28.41
        High = 34.41
        Low = 23.41
      end
      item
        X = 3.0
        Average = 29.97
        High = 33.97
        Low = 23.97
      end
      item
        X = 4.0
        Average = 29.09
        High = 34.09
        Low = 26.09
      end
      item
        X = 5.0
        Average = 25.98
        High = 31.98
        Low = 21.98
      end
      item
        X = 6.0
        Average = 21.41
        High = 25.41
        Low = 16.41
      end
      item
        X = 7.0
        Average = 16.49
        High = 21.49
        Low = 10.49
      end
      item
        X = 8.0
        Average = 12.43
        High = 18.43
        Low = 9.43
      end
      item
        X = 9.0
        Average = 10.22
        High = 14.22
        Low = 6.22
      end
      item
        X = 10.0
        Average = 10.41
        High = 15.41
        Low = 5.41
      end
      item
        X = 11.0
        Average = 12.94
        High = 18.94
        Low = 6.94
      end
      item
        X = 12.0
        Average = 17.21
        High = 21.21
        Low = 14.21
      end>
  end
  object Range: TPXHighLowAverageChart
    Panel = ChartPanel1
    Caption = 'Forecast'
    Color = 2330219
    Style = hlLineCaps
    BarSizePct = 40
    Options = [coShowInLegend, coSingleValues, coSelectable, coSelectionColor, coSelectionPen]
    Values = <
      item
        X = 1.5
        Average = 25.31
        High = 31.31
        Low = 19.31
      end
      item
        X = 2.5
        Average = 28.57
        High = 34.57
        Low = 22.57
      end
      item
        X = 3.5
        Average = 29.98
        High = 35.98
        Low = 23.98
      end
      item
        X = 4.5
        Average = 29.18
        High = 35.18
        Low = 23.18
      end
      item
        X = 5.5
        Average = 26.39
        High = 32.39
        Low = 20.39
      end
      item
        X = 6.5
        Average = 22.27
        High = 28.27
        Low = 16.27
      end
      item
        X = 7.5
        Average = 17.84
        High = 23.84
        Low = 11.84
      end
      item
        X = 8.5
        Average = 14.19
        High = 20.19
        Low = 8.19
      end
      item
        X = 9.5
        Average = 12.20
        High = 18.20
        Low = 6.20
      end
      item
        X = 10.5
        Average = 12.37
        High = 18.37
        Low = 6.37
      end
      item
        X = 11.5
        Average = 14.65
        High = 20.65
        Low = 8.65
      end>
  end
end
